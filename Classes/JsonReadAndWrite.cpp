// Writing, reading and checking the offline save file.
//
// A saved table is resumed only when it holds together: four seats 1..4 in
// order, every card a real card held once, hands that fit the tricks made and
// the cards on the table, and a step that fits the table. Anything else is
// treated as a corrupt file: it is cleared and a fresh game starts.
#include "Classes/JsonReadAndWrite.h"

#include "shared/foundation/json_library.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "Classes/Generator.h"
#include "Classes/TarsuGame.h"
#include "platform/engine/file_utils.h"
#include "shared/foundation/log.h"

using namespace Tarsu_Jabber;

namespace {

// Turns the running offline table into JSON text, stores it on disk, and rebuilds a table record
// from it later. createJsonFileForObject takes the text from serialize and hands it to
// WriteDurably. In the other direction getGameData calls parse, which runs ReadTable to check
// member types and then HoldsTogether to check the game itself; a failure in either ends in
// clearData. A wrong type found deep in the document travels up through the enclosing Reader
// objects to ReadTable's result. The two directions share nothing but the member names, so a name
// changed in serialize must change in ReadTable too.
constexpr ravlen::Log::LOGLEVEL kError = ravlen::Log::LOG_LEVEL_ERROR;
using Value = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

constexpr int kSeats = 4;
constexpr int kCardsPerHand = 13;

// Writes |text| to |path| so that a kill or a power loss leaves either the
// old file or the new one: the text goes to a temporary file beside it,
// reaches the disk, replaces |path|, and the directory's new entry reaches
// the disk too.
bool WriteDurably(const std::string& path, const std::string& text) {
  // The temporary file sits in the same directory because rename can replace a file in one step
  // only within a single file system.
  const std::string temp = path + ".tmp";
  // O_TRUNC drops whatever an interrupted earlier attempt left in the temporary file.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  // write may take only part of the text, so the loop goes on from the first unwritten byte: if 6
  // of 10 bytes were taken, the next call starts at offset 6 with 4 to go.
  for (size_t at = 0; ok && at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    // A signal that interrupts the call before any byte is written is no failure; the same range
    // is tried again.
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes written counts as a failure too, otherwise the loop could spin without progress.
    ok = n > 0;
    if (ok) at += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename. In the other order a power loss could leave
  // the final name pointing at incomplete content.
  ok = ok && ::fsync(fd) == 0;
  // close stands first in the expression so that the descriptor is released even when an earlier
  // step has failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  const size_t slash = path.rfind('/');
  // The directory is the part before the last slash: "/data/x.json" gives "/data", "/x.json" gives
  // "/", and a bare "x.json" gives the current directory.
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return false;
  // Some file systems cannot sync a directory; the file itself is on the disk.
  const bool synced = ::fsync(dir_fd) == 0 || errno == EINVAL;
  ::close(dir_fd);
  return synced;
}

// --- writing ---------------------------------------------------------------

Value Text(const std::string& text, Allocator& a) {
  // Passing the allocator makes the document copy the characters, so |text| may be a temporary.
  // The explicit length keeps the whole string even if it holds a NUL.
  Value value;
  value.SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), a);
  return value;
}

// |value| comes in by value because AddMember moves its arguments out and leaves them null.
// RapidJSON values cannot be copied, so callers pass a temporary or std::move. No check is made
// for a name already present.
void Add(Value& object, const char* name, Value value, Allocator& a) {
  object.AddMember(Value(name, a), value, a);
}

// Each card becomes an object with one text member, the shape Reader::cards expects. PushBack
// moves |entry| into the array, so a new one is built on each pass.
Value Cards(const std::vector<std::string>& cards, Allocator& a) {
  Value array(rapidjson::kArrayType);
  for (const std::string& card : cards) {
    Value entry(rapidjson::kObjectType);
    Add(entry, "m_cardBaseVal", Text(card, a), a);
    array.PushBack(entry, a);
  }
  return array;
}

// A seat of the running table carries its cards but not its round score; RoundSeat does the
// reverse. ReadSeat's |roundRow| flag has to match the function that wrote the row.
Value Seat(const SeatInfoStruct& seat, Allocator& a) {
  Value object(rapidjson::kObjectType);
  Add(object, "m_playerId", Text(seat.player, a), a);
  Add(object, "m_playerName", Text(seat.name, a), a);
  Add(object, "m_index", Value(seat.index), a);
  Add(object, "m_totalScore", Value(seat.total_score), a);
  Add(object, "m_bet", Value(seat.bid), a);
  Add(object, "m_handsMade", Value(seat.hand_count), a);
  Add(object, "m_cards", Cards(seat.cards, a), a);
  return object;
}

Value RoundSeat(const SeatInfoStruct& seat, Allocator& a) {
  Value object(rapidjson::kObjectType);
  Add(object, "m_index", Value(seat.index), a);
  Add(object, "m_bet", Value(seat.bid), a);
  Add(object, "m_handsMade", Value(seat.hand_count), a);
  Add(object, "m_score", Value(seat.score), a);
  Add(object, "m_totalScore", Value(seat.total_score), a);
  Add(object, "m_playerName", Text(seat.name, a), a);
  Add(object, "m_playerId", Text(seat.player, a), a);
  return object;
}

// --- reading ---------------------------------------------------------------

// Reads the members of one JSON object by exact name (first occurrence).
// A member of the wrong type marks the whole file corrupt; an absent one
// leaves the default.
class Reader {
 public:
  // Holds a reference into the document, so a Reader must not outlive the value it was given.
  explicit Reader(const Value& object) : object_(object) {}

  bool ok() const { return ok_; }
  void fail() { ok_ = false; }

  // Returns null both for a missing member and for a value that is no object, so neither marks the
  // file corrupt here. Callers that need an object check for it first.
  const Value* find(const char* name) const {
    if (!object_.IsObject()) return nullptr;
    auto it = object_.FindMember(name);
    return it == object_.MemberEnd() ? nullptr : &it->value;
  }
  void text(const char* name, std::string& out) {
    if (const Value* v = find(name)) {
      if (v->IsString()) {
        out.assign(v->GetString(), v->GetStringLength());
      } else {
        fail();
      }
    }
  }
  // IsInt accepts whole numbers in the int range only: 3 is read, while 3.0 or 3000000000 marks
  // the file corrupt.
  void integer(const char* name, int& out) {
    if (const Value* v = find(name)) {
      if (v->IsInt()) {
        out = v->GetInt();
      } else {
        fail();
      }
    }
  }
  // Takes integers as well as fractions, so a score stored as 3 or as 3.5 is accepted.
  void number(const char* name, double& out) {
    if (const Value* v = find(name)) {
      if (v->IsNumber()) {
        out = v->GetDouble();
      } else {
        fail();
      }
    }
  }
  // The member when it is an array with at least one element.
  const Value* array(const char* name) {
    // Three outcomes: absent or empty gives null without a failure, another type gives null with
    // one, and a filled array is returned.
    const Value* v = find(name);
    if (!v) return nullptr;
    if (!v->IsArray()) {
      fail();
      return nullptr;
    }
    return v->Empty() ? nullptr : v;
  }
  void cards(const char* name, std::vector<std::string>& out) {
    const Value* list = array(name);
    if (!list) return;
    for (const Value& entry : list->GetArray()) {
      if (!entry.IsObject()) {
        fail();
        return;
      }
      // The nested Reader has its own flag, which has to be passed on by hand. An entry without
      // its text member does not fail here but adds an empty string, which CardOf later turns into
      // 0.
      Reader card(entry);
      std::string text;
      card.text("m_cardBaseVal", text);
      if (!card.ok()) fail();
      out.push_back(text);
    }
  }

 private:
  const Value& object_;
  bool ok_ = true;
};

// Returns a record in every case, never null, so later code can dereference the rows. Errors are
// reported through |parent|, which the caller must check in the end.
SeatRow ReadSeat(const Value& entry, Reader& parent, bool roundRow) {
  auto seat = std::make_shared<SeatInfoStruct>();
  seat->index = 0;  // a missing member reads as 0, not as "no seat"
  if (!entry.IsObject()) {
    parent.fail();
    return seat;
  }
  Reader r(entry);
  r.integer("m_index", seat->index);
  r.text("m_playerId", seat->player);
  r.text("m_playerName", seat->name);
  r.integer("m_handsMade", seat->hand_count);
  r.integer("m_bet", seat->bid);
  r.number("m_totalScore", seat->total_score);
  if (roundRow) {
    r.number("m_score", seat->score);
  } else {
    r.cards("m_cards", seat->cards);
  }
  if (!r.ok()) parent.fail();
  return seat;
}

// Fills |table| from the document; false when a member has the wrong type.
bool ReadTable(const Value& doc, TableInfoStruct& table) {
  if (!doc.IsObject()) return false;
  Reader r(doc);
  r.text("m_tableId", table.from);
  r.integer("m_maxRounds", table.max_rounds);
  r.text("m_maxPlayers", table.maxplayers);
  r.text("m_tableInformation", table.information);
  r.text("m_bidType", table.bid_type);
  // Only the presence of the member matters; the number serialize wrote there is not read back.
  if (r.find("m_tableType")) table.type = "offline";
  r.text("m_penaltyChips", table.penalty_chips);
  r.text("m_winPot", table.win_pot);
  r.integer("m_currentTurnIndex", table.current_turn);
  r.text("m_DealerPlayerId", table.announcedealer.dealer);
  r.integer("m_roundNo", table.hand.round_no);
  r.integer("m_winnerIndex", table.winner_index);
  r.integer("m_gameState", table.game_state);
  r.text("m_SuitCard", table.suit_card);
  r.text("m_generatorState", table.tablestate);

  if (const Value* seats = r.array("m_seats")) {
    bool first = true;
    for (const Value& entry : seats->GetArray()) {
      SeatRow seat = ReadSeat(entry, r, false);
      // The same shared record goes into both lists, so a change made through one shows in the
      // other.
      table.seats.push_back(seat);
      table.bids.seats.push_back(seat);
      // The first seat's cards also serve as the hand's card list. HoldsTogether uses that list to
      // tell whether a hand is in progress.
      if (first) table.hand.card_list = seat->cards;
      first = false;
    }
  }
  r.integer("m_turnIndex", table.turn.playerindex);
  r.text("m_nextPlayerId", table.turn.playerid);
  r.cards("m_ValidCards", table.turn.card_list);

  if (const Value* floor = r.find("m_mapOfPlayerAndCard")) {
    if (!floor->IsObject()) return false;
    Reader f(*floor);
    if (const Value* entries = f.array("m_arrayOfPlayerAndCard")) {
      for (const Value& entry : entries->GetArray()) {
        if (!entry.IsObject()) return false;
        Reader e(entry);
        int index = 0;
        std::string card;
        e.integer("m_index", index);
        e.text("m_card", card);
        if (!e.ok()) return false;
        // Entries are keyed by seat index, so if an index is repeated the last card wins. The
        // range of the index is checked later, in HoldsTogether.
        table.floor_cards[index] = card;
      }
    }
    if (!f.ok()) return false;
  }

  if (const Value* rounds = r.array("m_RoundAndSeatsMap")) {
    for (const Value& entry : rounds->GetArray()) {
      if (!entry.IsObject()) return false;
      Reader round(entry);
      int number = 0;
      round.integer("m_roundNo", number);
      SeatRows& rows = table.scoreboardinfo.rounds[number];
      // A round number that appears twice keeps just the rows of its last entry instead of joining
      // both.
      rows.clear();
      if (const Value* seats = round.find("m_seats")) {
        if (!seats->IsArray()) return false;
        for (const Value& seat : seats->GetArray()) rows.push_back(ReadSeat(seat, round, true));
      }
      if (!round.ok()) return false;
    }
  }
  r.integer("m_CurrentRound", table.scoreboardinfo.current_round);
  r.text("m_crownPlayerId", table.scoreboardinfo.crown);
  return r.ok();
}

// --- checking --------------------------------------------------------------

// The card's base value when |text| is exactly a decimal 1..52, else 0.
int CardOf(const std::string& text) {
  // The length limit comes before the arithmetic and keeps n at 99 or less. "7" gives 7 and "52"
  // gives 52, while "07", "53" and "5a" give 0.
  if (text.empty() || text.size() > 2 || text[0] == '0') return 0;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= kSeats * kCardsPerHand ? n : 0;
}

// Whether a saved table can be resumed: the checks the server's steps rely on.
bool HoldsTogether(const TableInfoStruct& t) {
  // The checks build on each other: seats and cards are proved first, because the later ones count
  // by seat index and look cards up in the map.
  const GeneratorState step = Generator::getGeneratorState(t.tablestate);
  if (step == GENERATOR_CARD_THROWN_SUCCESS) return false;  // no step ever leaves it
  if (t.max_rounds < 1) return false;

  // Seats 1..4 in order, each player id its seat index.
  if (t.seats.size() != kSeats) return false;
  for (int k = 0; k < kSeats; ++k) {
    const SeatInfoStruct& seat = *t.seats[k];
    // The fixed order lets the later checks treat position, index and player id as the same seat.
    // A seat left out by serialize or a missing index is caught here.
    if (seat.index != k + 1 || seat.player != std::to_string(k + 1)) return false;
    if (seat.hand_count < 0 || seat.hand_count > kCardsPerHand) return false;
  }

  // Every card real and held once, in the hands and on the table together.
  std::set<int> seen;
  // insert reports false for a value already present, so one set shared by hands and table catches
  // a card held twice, wherever the second copy lies.
  auto take = [&seen](const std::string& text) {
    const int card = CardOf(text);
    return card != 0 && seen.insert(card).second;
  };
  for (const SeatRow& seat : t.seats) {
    for (const std::string& card : seat->cards) {
      if (!take(card)) return false;
    }
  }
  for (const auto& [index, card] : t.floor_cards) {
    if (index < 1 || index > kSeats || !take(card)) return false;
  }
  // The legal cards of the last turn of the player may be stale (played
  // since), but they are real cards.
  for (const std::string& card : t.turn.card_list) {
    if (CardOf(card) == 0) return false;
  }
  if (!t.suit_card.empty() && CardOf(t.suit_card) == 0) return false;
  // -1 means that no turn is recorded; serialize leaves the turn members out in that case.
  if (t.turn.playerindex != -1 && (t.turn.playerindex < 1 || t.turn.playerindex > kSeats)) {
    return false;
  }

  // Rounds within the table's rounds.
  const bool hasBoard = !t.scoreboardinfo.rounds.empty();
  if (hasBoard) {
    const int current = t.scoreboardinfo.current_round;
    if (current < 0 || current > t.max_rounds) return false;
    for (const auto& [number, rows] : t.scoreboardinfo.rounds) {
      if (number < 1 || number > t.max_rounds || rows.size() > kSeats) return false;
    }
  }
  // The round comes from the hand while the first seat still holds cards. Otherwise it is the one
  // after the board's current round, or 1 without a board. With a board at round 2 and an empty
  // hand, round 3 is checked against max_rounds.
  const bool hasHand = !t.hand.card_list.empty();
  const int round = hasHand ? t.hand.round_no
                            : hasBoard ? t.scoreboardinfo.current_round + 1 : 1;
  if (round < 1 || round > t.max_rounds) return false;
  if (t.winner_index < 0 || t.winner_index > kSeats) return false;

  // The start deals anew: its hands need not fit.
  if (step == GENERATOR_START_GAME) return true;

  // Hands fit the tricks made: a seat that has played to this trick holds
  // one card fewer.
  int tricks = 0;
  for (const SeatRow& seat : t.seats) tricks += seat->hand_count;
  if (tricks > kCardsPerHand) return false;
  for (const SeatRow& seat : t.seats) {
    const int onTable = t.floor_cards.count(seat->index) ? 1 : 0;
    // With 5 tricks made, 13 - 5 = 8 cards are due per seat: a seat that has yet to play holds 8,
    // one that has played holds 7 plus its card on the table.
    if (static_cast<int>(seat->cards.size()) + onTable != kCardsPerHand - tricks) return false;
  }
  // A last winner must exist exactly when at least one trick has been made, since the leader below
  // is taken from it.
  if ((t.winner_index >= 1) != (tricks >= 1)) return false;

  // The cards on the table were played in turn from the trick's leader.
  const int n = static_cast<int>(t.floor_cards.size());
  // The last trick's winner leads. Before the first trick the leader follows from the round: round
  // 1 gives seat 2, round 3 gives seat 4, and round 4 wraps to seat 1.
  const int leader = t.winner_index >= 1 ? t.winner_index : round % kSeats + 1;
  for (int k = 0; k < n; ++k) {
    // Walks n seats onward from the leader, wrapping after 4. With leader 3 and two cards on the
    // table, seats 3 and 4 must have played, and |next| below becomes (2 + 2) % 4 + 1 = 1.
    if (!t.floor_cards.count((leader - 1 + k) % kSeats + 1)) return false;
  }
  // The suit card is the very card the leader played. at() cannot throw here, because the loop has
  // already found the leader's entry whenever n > 0.
  if (n > 0 && t.suit_card != t.floor_cards.at(leader)) return false;
  const int next = (leader - 1 + n) % kSeats + 1;

  // The step fits the table.
  switch (step) {
    case GENERATOR_BID_MISSED: return n == 0 && tricks == 0;
    case GENERATOR_WINNER_CARD: return n == kSeats;
    case GENERATOR_ROUND_RESULT: return n == 0 && tricks == kCardsPerHand;
    case GENERATOR_THROW_CARD:
    // Seat 1 is the one that waits for a throw, so these steps need |next| to be 1, and the bot
    // step needs any other seat. A full table or a finished round leaves nobody to play.
    case GENERATOR_TURN_MISSED: return n < kSeats && next == 1 && tricks < kCardsPerHand;
    case GENERATE_BOT_CARD: return n < kSeats && next != 1 && tricks < kCardsPerHand;
    default: return n < kSeats;
  }
}

}  // namespace

JsonReadAndWrite* JsonReadAndWrite::getInstance() {
  static JsonReadAndWrite instance;
  return &instance;
}

// The two parts are joined without a separator, so the writable path has to end with one.
std::string JsonReadAndWrite::getFilePath() {
  return vistrel::FileUtils::getInstance()->getWritablePath() + kFileName;
}

std::string JsonReadAndWrite::serialize(TarsuGame* game) {
  // The cast gives null for a null |game| as well as for a table of another class. The empty text
  // then makes createJsonFileForObject fail before it touches the disk.
  auto* server = dynamic_cast<Generator*>(game);
  if (!server) return "";
  rapidjson::Document doc(rapidjson::kObjectType);
  Allocator& a = doc.GetAllocator();
  Add(doc, "m_tableId", Text(game->getTableId(), a), a);
  Add(doc, "m_maxRounds", Value(game->getMaxRounds()), a);
  Add(doc, "m_maxPlayers", Text(game->getMaxPlayers(), a), a);
  Add(doc, "m_tableInformation", Text(game->getTableInformation(), a), a);
  Add(doc, "m_bidType", Text(game->getBidType(), a), a);
  Add(doc, "m_tableType", Value(static_cast<int>(game->getTableType())), a);
  Add(doc, "m_penaltyChips", Text(game->getPenaltyChips(), a), a);
  Add(doc, "m_winPot", Text(game->getWinPot(), a), a);
  Add(doc, "m_tableId", Text(game->getTableId(), a), a);
  Add(doc, "m_timeout", Text(game->getTimeout(), a), a);
  Add(doc, "m_currentTimeout", Text(game->getCurrentTimeout(), a), a);
  Add(doc, "m_currentTurnIndex", Value(game->getCurrentTurnIndex()), a);
  if (const DealerInfoStruct* dealer = game->getDealerInfo()) {
    Add(doc, "m_DealerPlayerId", Text(dealer->dealer, a), a);
  }
  Add(doc, "m_tableState", Text(game->getTableState(), a), a);
  if (const TarsuHandCardsReceivedStruct* hand = game->getHandCards()) {
    Add(doc, "m_roundNo", Value(hand->round_no), a);
  }
  Add(doc, "m_winnerIndex", Value(game->getWinnerIndex()), a);
  Add(doc, "m_gameState", Value(static_cast<int>(game->getGameState())), a);
  Add(doc, "m_SuitCard", Text(game->getSuitCard(), a), a);
  const GeneratorState step = server->getNextState();
  // A step outside this range is left out. The file then reads back with an empty tablestate, for
  // which parse skips HoldsTogether and still reports the text as valid.
  if (step >= GENERATOR_START_GAME && step <= GENERATOR_ROUND_RESULT) {
    Add(doc, "m_generatorState", Text(Generator::getGeneratorStateText(step), a), a);
  }
  Value seats(rapidjson::kArrayType);
  for (const SeatRow& seat : game->getSeats()) {
    if (seat) seats.PushBack(Seat(*seat, a), a);
  }
  Add(doc, "m_seats", std::move(seats), a);
  if (const TurnReceivedStruct* turn = game->getTurnInfo(); turn && turn->playerindex != -1) {
    Add(doc, "m_turnIndex", Value(turn->playerindex), a);
    Add(doc, "m_nextPlayerId", Text(turn->playerid, a), a);
    // The legal cards are stored for seat 1 only; for another seat's turn the list reads back
    // empty.
    if (turn->playerindex == 1 && !turn->card_list.empty()) {
      Add(doc, "m_ValidCards", Cards(turn->card_list, a), a);
    }
  }
  if (!game->getMapOfPlayerAndCard().empty()) {
    Value entries(rapidjson::kArrayType);
    for (const auto& [index, card] : game->getMapOfPlayerAndCard()) {
      Value entry(rapidjson::kObjectType);
      Add(entry, "m_index", Value(index), a);
      Add(entry, "m_card", Text(card, a), a);
      entries.PushBack(entry, a);
    }
    Value floor(rapidjson::kObjectType);
    Add(floor, "m_arrayOfPlayerAndCard", std::move(entries), a);
    Add(doc, "m_mapOfPlayerAndCard", std::move(floor), a);
  }
  // Until a first round is on the board nothing of it is written, so ReadTable finds no rounds and
  // HoldsTogether assumes round 1 when the hand is empty.
  if (const ScoreBoardInfoStruct* board = game->getScoreBoard(); board && board->current_round >= 1) {
    Value rounds(rapidjson::kArrayType);
    for (const auto& [number, rows] : board->rounds) {
      Value round(rapidjson::kObjectType);
      Add(round, "m_roundNo", Value(number), a);
      Value seatsOfRound(rapidjson::kArrayType);
      for (const SeatRow& row : rows) {
        if (row) seatsOfRound.PushBack(RoundSeat(*row, a), a);
      }
      Add(round, "m_seats", std::move(seatsOfRound), a);
      rounds.PushBack(round, a);
    }
    Add(doc, "m_RoundAndSeatsMap", std::move(rounds), a);
    Add(doc, "m_CurrentRound", Value(board->current_round), a);
    Add(doc, "m_crownPlayerId", Text(board->crown, a), a);
  }
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  doc.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool JsonReadAndWrite::createJsonFileForObject(TarsuGame* game, std::string* error) {
  const std::string text = serialize(game);
  // An empty text must not reach WriteDurably, which would replace a good save with an empty file.
  if (text.empty() || !WriteDurably(getFilePath(), text)) {
    if (error) *error = kWriteError;
    return false;
  }
  return true;
}

std::unique_ptr<TableInfoStruct> JsonReadAndWrite::parse(const std::string& data, bool* valid) {
  if (valid) *valid = true;
  // The text ends at its first NUL character.
  const std::string text(data.c_str(), std::strlen(data.c_str()));
  // An empty text means no saved game, not a corrupt one: the result is null while |valid| stays
  // true.
  if (text.empty()) return nullptr;
  auto table = std::make_unique<TableInfoStruct>();
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  bool ok = !doc.HasParseError() && ReadTable(doc, *table);
  if (ok && !table->tablestate.empty()) ok = HoldsTogether(*table);
  if (!ok) {
    // A fresh record replaces the half-filled one, so no field of a rejected file reaches the
    // caller.
    table = std::make_unique<TableInfoStruct>();
    if (valid) *valid = false;
  }
  return table;
}

TableInfoStruct* JsonReadAndWrite::getGameData() {
  std::ifstream in(getFilePath(), std::ios::binary);
  if (!in) return nullptr;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bool valid = true;
  // A missing or empty file gives null and leaves the disk alone; clearing happens only when parse
  // reports the text as invalid.
  std::unique_ptr<TableInfoStruct> table = parse(data, &valid);
  if (!valid) {
    ravlen::Log::getInstance()->writeLog(kError, "JsonReadAndWrite",
                                         "the saved game is corrupt; a fresh game starts");
    clearData();
  }
  return table.release();
}

void JsonReadAndWrite::clearData() {
  const std::string path = getFilePath();
  { std::ofstream empty(path, std::ios::binary | std::ios::trunc); }
  vistrel::FileUtils::getInstance()->removeFile(path);
}
