// Feeds arbitrary IQs to every table-protocol push parser and answer parser.
// The input is parsed as a whole stanza when it is one; otherwise its first
// byte picks a namespace and the rest becomes the body of an iq's query in
// that namespace, so that random bodies reach every parser's reading.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/BetValueListenerTask.h"
#include "Classes/DailyBonusListenerTask.h"
#include "Classes/DealerTrumpListenerTask.h"
#include "Classes/GameModeInfoListenerTask.h"
#include "Classes/GameStuffListenerTask.h"
#include "Classes/GetLeaderBoardTask.h"
#include "Classes/HandCardsReceivedListenerTask.h"
#include "Classes/JoinPrivateTableTask.h"
#include "Classes/JoinPublicTableTask.h"
#include "Classes/JoinTrumpVariationTableTask.h"
#include "Classes/LeaveTableTask.h"
#include "Classes/LevelUpdateListenerTask.h"
#include "Classes/MoveCardListenerTask.h"
#include "Classes/PlayerTurnListenerTask.h"
#include "Classes/PlayerUpdateMoneyTask.h"
#include "Classes/RoundStartListenerTask.h"
#include "Classes/ScoreBoardInfoListenerTask.h"
#include "Classes/SelectedTrumpListenerTask.h"
#include "Classes/SendBetValueTask.h"
#include "Classes/SendIAmBackTask.h"
#include "Classes/StandUpTableListenerTask.h"
#include "Classes/SuitListenerTask.h"
#include "Classes/TableInformationListenerTask.h"
#include "Classes/ThrowCardTask.h"
#include "Classes/TrumpSelectionTask.h"
#include "Classes/UpdateSeatListenerTask.h"
#include "Classes/WinnerCardListenerTask.h"
#include "talk/xmllite/xmlelement.h"

namespace {

using namespace Tarsu_Jabber;

// Runs the parsers for crashes only, as no result is compared with anything. An input can be fed
// twice: as a stanza if it parses as one, and then wrapped in an iq whose namespace comes from
// this table. Feed hands the same iq to every parser, so each also meets queries meant for the
// others. The order of the entries matters: the first byte picks by position, so moving or
// inserting one changes what saved inputs exercise.
const char* const kNamespaces[] = {
    "tarsu:iq:tableinfo",          "tarsu:iq:broadcast:gamestart", "tarsu:iq:broadcast:turn",
    "tarsu:iq:updateseat",         "tarsu:iq:updatemoney",         "tarsu:iq:player_cards",
    "tarsu:iq:broadcast:move",     "tarsu:iq:broadcast:bid",       "tarsu:iq:broadcast:winner",
    "tarsu:iq:broadcast:leader",   "tarsu:iq:broadcast:challcolor", "tarsu:iq:standup",
    "tarsu:iq:announcedealer",     "tarsu:iq:broadcast:trumpcard", "tarsu:iq:gamemodeinfo",
    "tarsu:iq:userlevelup",        "tarsu:iq:dailybonus",          "tarsu:iq:gamestuff",
    "tarsu:iq:jointable",          "tarsu:iq:jointrumpvariation",  "tarsu:iq:joinprivatetable",
    "tarsu:iq:bidvalue",           "tarsu:iq:selecttrump",         "tarsu:iq:throwcard",
    "tarsu:iq:iamback",            "tarsu:iq:leavetable",          "tarsu:iq:fbleaderboard",
};

// Each parser's record is freed as it goes out of scope.
template <typename P>
void Drop(P&&) {}

// Parsers are called whatever the iq's namespace is, so each must cope with a query that isn't its
// own. A new parser has to be added here, and its namespace to the table above, for wrapped bodies
// to reach its reading.
void Feed(const buzz::XmlElement* iq) {
  Drop(TableInformationListenerTask::Parse(iq));
  Drop(RoundStartListenerTask::Parse(iq));
  Drop(HandCardsReceivedListenerTask::Parse(iq));
  Drop(PlayerTurnListenerTask::Parse(iq));
  Drop(MoveCardListenerTask::Parse(iq));
  Drop(WinnerCardListenerTask::Parse(iq));
  Drop(SuitListenerTask::Parse(iq));
  Drop(UpdateSeatListenerTask::Parse(iq));
  Drop(BetValueListenerTask::Parse(iq));
  Drop(DealerTrumpListenerTask::Parse(iq));
  Drop(SelectedTrumpListenerTask::Parse(iq));
  Drop(StandUpTableListenerTask::Parse(iq));
  Drop(ScoreBoardInfoListenerTask::Parse(iq));
  Drop(PlayerUpdateMoneyTask::Parse(iq));
  Drop(GameModeInfoListenerTask::Parse(iq));
  Drop(LevelUpdateListenerTask::Parse(iq));
  Drop(DailyBonusListenerTask::Parse(iq));
  Drop(GameStuffListenerTask::Parse(iq));
  // Answer parsers are told separately whether the request succeeded, so the same iq goes through
  // both outcomes.
  for (bool ok : {true, false}) {
    Drop(JoinPublicTableTask::Parse(ok, iq));
    Drop(JoinTrumpVariationTableTask::Parse(ok, iq));
    Drop(JoinPrivateTableTask::Parse(ok, iq));
    Drop(SendBetValueTask::Parse(ok, iq));
    Drop(TrumpSelectionTask::Parse(ok, iq));
    Drop(ThrowCardTask::Parse(ok, iq));
    Drop(SendIAmBackTask::Parse(ok, iq));
    Drop(LeaveTableTask::Parse(ok, iq));
    Drop(GetLeaderBoardTask::Parse(ok, iq));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto whole = buzz::XmlElement::ForStr(text)) Feed(whole.get());
  // The empty input has no first byte to pick a namespace with.
  if (size == 0) return 0;
  // The remainder keeps the index within the 27 entries: byte 35 gives 35 % 27 = 8, the winner
  // push.
  const char* ns = kNamespaces[data[0] % (sizeof(kNamespaces) / sizeof(kNamespaces[0]))];
  // The body is pasted in unescaped so that it can form child elements; a body that breaks the XML
  // makes ForStr return null and is skipped. A one-byte input gives an empty body. The error
  // element after the query gives answer parsers one to find beside it.
  const std::string wrapped =
      std::string("<iq xmlns='jabber:client' type='result' from='table-1@tarsu.game.test/t' "
                  "to='alice@game.test/Tarsu' id='f'><query xmlns='") +
      ns + "'>" + text.substr(1) + "</query><error xmlns='" + ns + "'>e</error></iq>";
  if (auto iq = buzz::XmlElement::ForStr(wrapped)) Feed(iq.get());
  return 0;
}
