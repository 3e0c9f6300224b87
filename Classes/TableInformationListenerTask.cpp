// Listener of the table snapshot push: the whole table in one record.
#include "Classes/TableInformationListenerTask.h"

#include <memory>

#include "Classes/TableSenderCheck.h"
#include "Classes/TableStanzaText.h"
#include "shared/session/task_hub.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Reads a whole table from one stanza into a record and notes its sender as the client's current
// table. Parse is static and just builds the record; ExtractFromPacket adds the noting through
// TableSenderCheck, and the destructor takes it back. Both use the client pointer saved at
// construction, so the entry set is the entry forgotten. Senders must also be on the game server's
// domain.
constinit const buzz::StaticQName kQuery{"tarsu:iq:tableinfo", "query"};

using T = TableStanzaText;

void ReadScoreBoard(const buzz::XmlElement* board, ScoreBoardInfoStruct* out) {
  T::ReadRounds(board, &out->rounds);
  T::ReadText(board, "crown", &out->crown);
  T::ReadText(board, "game_winner", &out->game_winner);
  T::ReadSnapshotTimer(board, "scoreboard_start_timeout", "scoreboard_end_timeout",
                       &out->scoreboard_start_timeout, &out->scoreboard_end_timeout);
}

// Adds one row to the table's seats, and to its bids as well when the seat has bid.
void ReadSeat(const buzz::XmlElement* seat, TableInfoStruct* table) {
  auto row = std::make_shared<SeatInfoStruct>();
  T::ReadIntAttr(seat, "index", &row->index);
  T::ReadText(seat, "player", &row->player);
  T::ReadText(seat, "name", &row->name);
  T::ReadText(seat, "level", &row->level);
  T::ReadText(seat, "money", &row->money);
  T::ReadText(seat, "state", &row->state);
  T::ReadText(seat, "substate", &row->substate);
  T::ReadInt(seat, "hand_count", &row->hand_count);
  T::ReadText(seat, "vcard", &row->vcard);
  // The element's presence decides, not its value, so a bid of 0 is still listed. With four seats
  // of which two have the element, |seats| gets four rows and |bids| two.
  if (auto e = T::Child(seat, "bid_value")) {
    row->bid = T::Int(e->BodyText());
    table->bids.seats.push_back(row);  // the same row, shared with |seats|
  }
  T::ReadResults(T::Text(seat, "last5win"), &row->last5win);
  T::ReadText(seat, "Winpercent", &row->Winpercent);
  // The move comes last because it empties |row|, which the bids list and the reads above still
  // need.
  table->seats.push_back(std::move(row));
}

}  // namespace

TableInformationListenerTask::TableInformationListenerTask()
    : XmppListenerTask(kQuery), client_(GetClient()) {}

TableInformationListenerTask::~TableInformationListenerTask() { TableSenderCheck::Forget(client_); }

bool TableInformationListenerTask::AcceptsSender(const buzz::XmlElement* stanza) const {
  buzz::TaskHub* hub = buzz::TaskHub::Get();
  // The hub is tested before its server is asked for; with no hub every sender is refused.
  return XmppListenerTask::AcceptsSender(stanza) && hub != nullptr &&
         TableSenderCheck::IsOnServiceDomain(stanza, hub->getGameServer());
}

std::unique_ptr<TableInfoStruct> TableInformationListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  std::unique_ptr<TableInfoStruct> table(Parse(iq));
  // A stanza that is not a table snapshot leaves the current table as it was.
  if (table) TableSenderCheck::SetCurrentTable(client_, buzz::Jid(table->from));
  return table;
}

std::unique_ptr<TableInfoStruct> TableInformationListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto table = std::make_unique<TableInfoStruct>();
  // The sender without its resource; ExtractFromPacket builds the current table's address from it.
  table->from = T::BareFrom(iq);
  table->to = T::BareTo(iq);

  T::ReadText(q, "boot_value", &table->boot_value);
  T::ReadText(q, "win_pot", &table->win_pot);
  T::ReadText(q, "information", &table->information);
  T::ReadText(q, "type", &table->type);
  T::ReadText(q, "maxplayers", &table->maxplayers);
  T::ReadInt(q, "current_round", &table->hand.round_no);
  T::ReadText(q, "tablestate", &table->tablestate);
  T::ReadInt(q, "max_rounds", &table->max_rounds);
  T::ReadText(q, "penalty_chips", &table->penalty_chips);
  T::ReadText(q, "bid_type", &table->bid_type);
  if (auto e = T::Child(q, "current_turn")) {
    table->current_turn = T::Int(e->BodyText());
    // The turn's index is kept in two places, which must agree. Without the element both keep
    // their initial values.
    table->turn.playerindex = table->current_turn;
  }
  T::ReadText(q, "player_id", &table->turn.playerid);
  T::ReadSnapshotTimer(q, "start_timeout", "end_timeout", &table->turn.start_timeout,
                       &table->turn.end_timeout);
  T::ReadSnapshotTimer(q, "bid_start_timeout", "bid_end_timeout", &table->hand.bid_start_timer,
                       &table->hand.bid_end_timer);
  T::ReadList(q, "card_list", "card", &table->hand.card_list);

  const buzz::XmlElement* floor = T::Child(q, "floor_cards");
  for (const buzz::XmlElement* seat = T::Child(floor, "seat"); seat; seat = T::Next(seat)) {
    int index = 0;
    const buzz::XmlElement* card = T::Child(seat, "card");
    // A seat with no card or no readable index is passed over. The key is the seat's index, not
    // its position in the list: a lone seat with index 2 fills entry 2. If an index is repeated,
    // the later card wins.
    if (card != nullptr && T::ReadIntAttr(seat, "index", &index)) {
      table->floor_cards[index] = card->BodyText();
    }
  }
  // These are the cards of the current turn, nested one level deeper than the hand's |card_list|
  // read above.
  T::ReadList(T::Child(q, "valid_cards"), "card_list", "card", &table->turn.card_list);
  if (const buzz::XmlElement* board = T::Child(q, "scoreboardinfo")) {
    ReadScoreBoard(board, &table->scoreboardinfo);
  }
  // These seats are the query's own children, apart from the ones under "floor_cards", which carry
  // just a card.
  for (const buzz::XmlElement* seat = T::Child(q, "seat"); seat; seat = T::Next(seat)) {
    ReadSeat(seat, table.get());
  }

  // The dealer and trump fields lie directly in the query, though the record groups them in a
  // struct of their own.
  DealerInfoStruct& dealer = table->announcedealer;
  T::ReadText(q, "dealer", &dealer.dealer);
  T::ReadText(q, "current_player", &dealer.current_player);
  T::ReadSnapshotTimer(q, "trump_start_timeout", "trump_end_timeout", &dealer.trump_start_timeout,
                       &dealer.trump_end_timeout);
  T::ReadText(q, "msg", &dealer.msg);
  T::ReadList(q, "trump_card_list", "card", &dealer.trump_card_list);
  T::ReadText(q, "suit_card", &table->suit_card);
  T::ReadText(q, "trump_card", &table->trump_card);
  return table;
}

}  // namespace Tarsu_Jabber
