// Starts every table-protocol listener and keeps the records that reach the main thread.
#include "Classes/testing/TableRecordLog.h"

#include "Classes/BetValueListenerTask.h"
#include "Classes/DailyBonusListenerTask.h"
#include "Classes/DealerTrumpListenerTask.h"
#include "Classes/GameModeInfoListenerTask.h"
#include "Classes/GameStuffListenerTask.h"
#include "Classes/HandCardsReceivedListenerTask.h"
#include "Classes/LevelUpdateListenerTask.h"
#include "Classes/MoveCardListenerTask.h"
#include "Classes/PlayerTurnListenerTask.h"
#include "Classes/PlayerUpdateMoneyTask.h"
#include "Classes/RoundStartListenerTask.h"
#include "Classes/ScoreBoardInfoListenerTask.h"
#include "Classes/SelectedTrumpListenerTask.h"
#include "Classes/StandUpTableListenerTask.h"
#include "Classes/SuitListenerTask.h"
#include "Classes/TableInformationListenerTask.h"
#include "Classes/UpdateSeatListenerTask.h"
#include "Classes/WinnerCardListenerTask.h"

namespace Tarsu_Jabber {

// Turns the pushes of the table protocol into one ordered list of entries. StartListeners calls
// Start once per listener; Start gives the listener a callback that wraps the incoming record,
// appends it with its namespace and then tells the observer, if one is set. Namespaces and Count
// read the same list.
template <typename Listener, typename R>
void TableRecordLog::Start(const char* ns) {
  auto* task = new Listener;  // a child of the client, which deletes it
  // The callback outlives this call, so it keeps its own copy of the text instead of the pointer.
  const std::string name = ns;
  task->SetCallback([this, name](R* record) {
    // Takes over the raw record. The shared_ptr is made for an R, so the record is still deleted
    // as an R after its type is dropped to void.
    entries_.push_back({name, std::shared_ptr<R>(record)});
    if (on_record_) on_record_(entries_.back());
  });
  // Comes after SetCallback, so no record can arrive before there is a callback to take it.
  task->Start();
}

// The text only labels the entries and isn't checked against the listener. Three listeners deliver
// a TableCardReceivedStruct, so the label is what tells a move, a winner and a suit apart. A
// second call would start a second set of listeners.
void TableRecordLog::StartListeners() {
  Start<TableInformationListenerTask, TableInfoStruct>("tarsu:iq:tableinfo");
  Start<RoundStartListenerTask, RoundStartStruct>("tarsu:iq:broadcast:gamestart");
  Start<PlayerTurnListenerTask, TurnReceivedStruct>("tarsu:iq:broadcast:turn");
  Start<UpdateSeatListenerTask, SeatInfoStruct>("tarsu:iq:updateseat");
  Start<PlayerUpdateMoneyTask, PlayerUpdateMoneyStruct>("tarsu:iq:updatemoney");
  Start<HandCardsReceivedListenerTask, TarsuHandCardsReceivedStruct>("tarsu:iq:player_cards");
  Start<MoveCardListenerTask, TableCardReceivedStruct>("tarsu:iq:broadcast:move");
  Start<BetValueListenerTask, BetValueStruct>("tarsu:iq:broadcast:bid");
  Start<WinnerCardListenerTask, TableCardReceivedStruct>("tarsu:iq:broadcast:winner");
  Start<ScoreBoardInfoListenerTask, ScoreBoardInfoStruct>("tarsu:iq:broadcast:leader");
  Start<SuitListenerTask, TableCardReceivedStruct>("tarsu:iq:broadcast:challcolor");
  Start<StandUpTableListenerTask, StandUpTableStruct>("tarsu:iq:standup");
  Start<DealerTrumpListenerTask, DealerInfoStruct>("tarsu:iq:announcedealer");
  Start<SelectedTrumpListenerTask, TrumpCardInfoStruct>("tarsu:iq:broadcast:trumpcard");
  Start<GameModeInfoListenerTask, GameModeInfoStruct>("tarsu:iq:gamemodeinfo");
  Start<LevelUpdateListenerTask, PlayerInfoStruct>("tarsu:iq:userlevelup");
  Start<DailyBonusListenerTask, DailyBonusStruct>("tarsu:iq:dailybonus");
  Start<GameStuffListenerTask, GameStuffStruct>("tarsu:iq:gamestuff");
}

std::vector<std::string> TableRecordLog::Namespaces() const {
  std::vector<std::string> out;
  for (const TableRecordEntry& e : entries_) out.push_back(e.ns);
  return out;
}

size_t TableRecordLog::Count(const std::string& ns) const {
  size_t n = 0;
  // The comparison adds 1 or 0, so a namespace without entries gives 0.
  for (const TableRecordEntry& e : entries_) n += e.ns == ns;
  return n;
}

}  // namespace Tarsu_Jabber
