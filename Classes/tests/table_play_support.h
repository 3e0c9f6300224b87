// Records and looks-ups shared by the tests of the table in motion: hands,
// turns and bids as the model hands them over, the effects the audio engine
// was asked for, and the table's nodes of one kind.
#ifndef CLASSES_TESTS_TABLE_PLAY_SUPPORT_H_
#define CLASSES_TESTS_TABLE_PLAY_SUPPORT_H_

#include <string>
#include <vector>

#include "Classes/MainApp.h"
#include "Classes/TarsuJabberRecords.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/node.h"

namespace table_screen_test {

inline Tarsu_Jabber::TarsuHandCardsReceivedStruct* HandRecord(int round, std::vector<std::string> cards) {
  auto* hand = new Tarsu_Jabber::TarsuHandCardsReceivedStruct();
  hand->round_no = round;
  hand->card_list = std::move(cards);
  return hand;
}

// A turn of |player| from |start| to |end| seconds after now.
inline Tarsu_Jabber::TurnReceivedStruct* TurnRecord(const std::string& player, int index, double start, double end,
                                                    std::vector<std::string> legal = {}) {
  auto* turn = new Tarsu_Jabber::TurnReceivedStruct();
  const double now = MainApp::GetUTCTimeIntervalSince1970();
  turn->playerid = player;
  turn->playerindex = index;
  turn->start_timeout = now + start;
  turn->end_timeout = now + end;
  turn->card_list = std::move(legal);
  return turn;
}

inline Tarsu_Jabber::TableCardReceivedStruct* CardRecord(const std::string& player, int index, const std::string& card,
                                                         const std::string& autoTurn = "") {
  auto* record = new Tarsu_Jabber::TableCardReceivedStruct();
  record->player = player;
  record->index = index;
  record->card = card;
  record->auto_turn = autoTurn;
  return record;
}

struct BidRow {
  int index;
  std::string player;
  int bid;
  int made;
};

inline Tarsu_Jabber::BetValueStruct* BidsRecord(const std::vector<BidRow>& rows) {
  auto* bids = new Tarsu_Jabber::BetValueStruct();
  for (const BidRow& given : rows) {
    auto row = std::make_shared<Tarsu_Jabber::SeatInfoStruct>();
    row->index = given.index;
    row->player = given.player;
    row->bid = given.bid;
    row->hand_count = given.made;
    bids->seats.push_back(row);
  }
  return bids;
}

// How often the effect "Pellvarn Sound/<name>.mp3" was played.
inline int Effects(const std::string& name) {
  int count = 0;
  for (const vistrel::AudioCall& call : vistrel::AudioEngine::getInstance()->getCalls()) {
    if (call.op == "playEffect" && call.path == "Pellvarn Sound/" + name + ".mp3") ++count;
  }
  return count;
}

// The children of |parent| whose dump kind is |type|, in child order.
inline std::vector<vistrel::Node*> ChildrenOfType(const vistrel::Node* parent, const std::string& type) {
  std::vector<vistrel::Node*> found;
  if (!parent) return found;
  for (vistrel::Node* child : parent->getChildren()) {
    if (type == child->getTypeName()) found.push_back(child);
  }
  return found;
}

inline double Now() { return MainApp::GetUTCTimeIntervalSince1970(); }

}  // namespace table_screen_test

#endif  // CLASSES_TESTS_TABLE_PLAY_SUPPORT_H_
