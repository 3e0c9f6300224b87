// The application controller's table side: the table requests and their
// answers (the in-table requests are with the model's link), the table snapshot, the money push and the lobby pushes.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Classes/AppController.h"
#include "Classes/GetLeaderBoardTask.h"
#include "Classes/JoinPrivateTableTask.h"
#include "Classes/JoinPublicTableTask.h"
#include "Classes/JoinTrumpVariationTableTask.h"
#include "Classes/PopUpDialog.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/SendIAmBackTask.h"
#include "Classes/TarsuGame.h"
#include "platform/engine/director.h"
#include "platform/engine/node.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/settings_store.h"
#include "shared/foundation/log.h"
#include "shared/session/cjabber.h"
#include "xmpp/jid.h"

using namespace Tarsu_Jabber;

namespace {

// Sends the table and lobby requests and takes in what the server pushes back. A request reads the
// service address on the main thread, then queues a closure that creates and starts the task; an
// accepted join brings no result of its own but is followed by a table snapshot, which rebuilds
// the model and opens the table. Each push handler takes ownership of its record, stores what
// later screens need and then updates the running layer if there is one.
constexpr ravlen::Log::LOGLEVEL kTrace = ravlen::Log::LOG_LEVEL_TRACE;
constexpr char kDialogTitle[] = "Ravlen Pellvarn";
constexpr char kNotEnoughChips[] =
    "Sorry, you cannot sit at this table\n because you have don't have enough chips.";
// These kinds travel with a join request and come back in onJoinTableRefused(), where they choose
// the popup.
constexpr int kPublicJoin = 0;
constexpr int kTrumpVariationJoin = 1;
constexpr int kPrivateJoin = 2;

// |a| - |b| in magnitude, at most the largest int64_t.
int64_t SaturatedDistance(int64_t a, int64_t b) {
  // Subtracting as unsigned avoids signed overflow. For a = INT64_MAX and b = -1 the distance is
  // 2^63, one more than an int64_t can hold, so the next line returns INT64_MAX.
  const uint64_t distance = a > b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                                  : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
  return distance > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(distance);
}

// Queues |request| to run on the XMPP thread; the hub drops it unless the
// session is open.
void Queue(std::function<void()> request) {
  // Without a hub the request is dropped silently and no callback will run.
  if (CJabber::isJabberInitialised()) CJabber::getInstance()->StartNotifierTask(request);
}

// The game service's JID, read on the main thread for a request closure.
buzz::Jid GameService() {
  return CJabber::isJabberInitialised() ? CJabber::getInstance()->getGameServer() : buzz::Jid();
}

// The join request closure: the task of type Task, prepared by |prepare|,
// whose refusal is reported as |kind|.
template <typename Task>
std::function<void()> JoinRequest(std::function<void(Task*)> prepare, int kind) {
  // The task is created inside the closure, so nothing has been allocated if the hub drops the
  // request.
  return [prepare = std::move(prepare), kind] {
    auto* task = new Task();
    prepare(task);
    task->SetCallback([kind](bool ok, JoinPublicTableStruct* answer) {
      // An accepted join is followed by the table snapshot push.
      delete answer;
      AppController* controller = AppController::getDelegate();
      // Only a refusal is reported, and only if the controller still exists by then.
      if (!ok && controller) controller->onJoinTableRefused(kind);
    });
    task->Start();
  };
}

int64_t LeadingNumber(const std::string& text) {
  // Reads the digits at the front and stops at the first other character: "1500 chips" gives 1500,
  // "1,500" gives 1, and an empty text gives 0. Amounts out of range are clamped to the int64_t
  // limits.
  return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace

// --- joins ----------------------------------------------------------------------

void AppController::JoinTable(const std::string& bootValue) {
  // Joining ends offline mode straight away, before the server has answered, so state changes show
  // their status dialog again.
  m_isPlayingOffline = false;
  const buzz::Jid service = GameService();
  Queue(JoinRequest<JoinPublicTableTask>(
      [service, bootValue](JoinPublicTableTask* task) { task->JoinPublicTable(service, bootValue); },
      kPublicJoin));
}

void AppController::JoinTrumpVariationTable(const std::string& bootValue) {
  m_isPlayingOffline = false;
  const buzz::Jid service = GameService();
  Queue(JoinRequest<JoinTrumpVariationTableTask>(
      [service, bootValue](JoinTrumpVariationTableTask* task) { task->JoinTable(service, bootValue); },
      kTrumpVariationJoin));
}

// Differs from the other joins in passing the number of rounds along, and in that its refusal
// brings up no popup.
void AppController::JoinPrivateTable(const std::string& bootValue, const std::string& rounds) {
  m_isPlayingOffline = false;
  const buzz::Jid service = GameService();
  Queue(JoinRequest<JoinPrivateTableTask>(
      [service, bootValue, rounds](JoinPrivateTableTask* task) {
        task->JoinPrivateTable(service, bootValue, rounds);
      },
      kPrivateJoin));
}

void AppController::onJoinTableRefused(int kind) {
  RemoveMessageDialog();
  // A refused public join leads back to the main scene, but only once the player presses OK. A
  // trump variation refusal just informs, and a private one does no more than close the status
  // dialog.
  if (kind == kPublicJoin) {
    PopUpDialog::createAndShowPopUpDialog(
        kDialogTitle, kNotEnoughChips, "OK", "",
        [](POPUP_CALLBACK_TYPE code) {
          AppController* controller = getDelegate();
          if (code == POPUP_CALLBACK_POSITIVE && controller) controller->StartMainScene();
        },
        kPopUpDialogTag, false);
  } else if (kind == kTrumpVariationJoin) {
    PopUpDialog::createAndShowPopUpDialog(kDialogTitle, kNotEnoughChips, kPopUpDialogTag);
  }
}

void AppController::SendIAmBack(const std::string& tableJid) {
  Queue([tableJid] {
    auto* task = new SendIAmBackTask();
    task->SendIAmBack(tableJid);
    task->SetCallback([](bool ok, BackOnTableStruct* answer) {
      AppController* controller = getNetworkTableDelegate();
      // On success the answer is handed on undeleted to onSendIAmBackSuccess(). In all other
      // cases, including a missing controller, it is freed here.
      if (controller && ok) {
        controller->onSendIAmBackSuccess(answer);
      } else {
        delete answer;
      }
    });
    task->Start();
  });
}

void AppController::SendLeaderBoardRequest() {
  const buzz::Jid service = GameService();
  Queue([service] {
    auto* task = new GetLeaderBoardTask();
    task->SendLeaderBoardRequest(service);
    task->SetCallback([](bool ok, LeaderBoardInfoStruct* answer) {
      std::unique_ptr<LeaderBoardInfoStruct> record(answer);
      AppController* controller = getDelegate();
      if (!controller) return;
      if (ok) {
        // Only a good answer replaces the stored board; after a failure the earlier one stays
        // until logout.
        controller->m_leaderBoard = std::move(record);
        ravlen::Log::getInstance()->writeLog(kTrace, "Tag1", "Packet Sent");
      } else {
        ravlen::Log::getInstance()->writeLog(kTrace, "Tag2", "Packet not Sent");
      }
    });
    task->Start();
  });
}

// --- the table snapshot -----------------------------------------------------------

void AppController::onTableInformationReceived(TableInfoStruct* record) {
  std::unique_ptr<TableInfoStruct> snapshot(record);
  if (!snapshot) return;
  // The snapshot is what a pending rejoin waits for, so its time-out is cancelled before anything
  // else happens.
  EndRejoinWait();
  m_isPlayingOffline = false;
  RemoveMessageDialog();
  if (snapshot->current_turn == -1) {
    vistrel::SettingsStore::getInstance()->setBoolForKey("BulbVisible", true);
  }
  // The snapshot is freed when this method returns, so the values needed later are copied out of
  // it.
  m_tableWinPot = snapshot->win_pot;
  m_tableJid = snapshot->from;
  m_myId = snapshot->to;
  m_tableBidType = snapshot->bid_type;
  // The model reads the own seat while it is built.
  for (const SeatRow& seat : snapshot->seats) {
    // Empty seat rows are skipped. If no row carries the own id, the seat index keeps its earlier
    // value.
    if (seat && seat->player == m_myId) {
      m_mySeatIndex = seat->index;
      break;
    }
  }
  // Destroys the old model before the new one is built; the assignment alone would have both alive
  // for a moment.
  m_game.reset();
  m_game = std::make_unique<TarsuGame>(snapshot.get());
  ravlen::Log::getInstance()->writeLog(kTrace, "Delmo", "ShowTarsuTable onTableInformationReceived");
  ShowTarsuTable(m_game.get());
}

// --- money ----------------------------------------------------------------------

void AppController::OnPlayerUpdateMoneyReceived(PlayerUpdateMoneyStruct* record) {
  std::unique_ptr<PlayerUpdateMoneyStruct> money(record);
  if (!money) return;
  RemoveMessageDialog();
  // In an offline game the own id must stay the one the local table uses, so the push does not
  // overwrite it.
  if (!m_isPlayingOffline) m_myId = money->to;
  m_myLevel = money->level;
  m_winPercent = money->winpercent;
  m_lastFiveResults = money->last5win;
  m_myVcard = money->vcard;
  m_totalGamePlayed = money->totalgameplayed;
  m_totalGameWon = money->totalgamewon;
  m_totalVariationPlayed = money->totalvariationplayed;
  m_totalVariationWon = money->totalvariationwon;
  m_totalPrivatePlayed = money->totalprivateplayed;
  m_totalPrivateWon = money->totalprivatewon;

  // The first push of a session only sets the balance. Later ones are compared with it: going from
  // 5000 to 3500 gives a difference of 1500 and the "You Lost" text.
  if (money->message == "Initial money") {
    m_myChips = LeadingNumber(money->money);
  } else {
    const int64_t now = LeadingNumber(money->money);
    // Compared first: the difference of extreme amounts does not fit.
    const bool won = now > m_myChips;
    // Must be worked out before m_myChips takes the new amount below, or the difference would
    // always be 0.
    const int64_t diff = SaturatedDistance(now, m_myChips);
    m_winLoseText = won ? "You won " + getMoneyInShortFormat(diff) + " chips in your last session."
                        : "You Lost " + getMoneyInShortFormat(diff) + " chips in your last session.";
    const bool changed = now != m_myChips;
    m_myChips = now;
    // An unchanged balance raises no popup, although the text has been rewritten. The popup comes
    // a second later and reads m_winLoseText at that time.
    if (changed) {
      // A pending schedule is updated, not doubled: one popup.
      vistrel::Director::getInstance()->getScheduler()->schedule(
          &AppController::ShowWinLoseChipsDialog, this, 1.0f, false);
    }
  }
  vistrel::Node* layer = RunningMainLayer();
  // The chips display belongs to the home screen, so on any other scene only the stored balance
  // changes.
  if (layer && m_hooks.isMainScene && m_hooks.isMainScene(layer) &&
      m_tableHooks.updateMainSceneChips) {
    m_tableHooks.updateMainSceneChips(layer, m_myChips);
  }
}

void AppController::ShowWinLoseChipsDialog(float) {
  // The timer was scheduled to repeat, so it is stopped first, ahead of the early returns, and
  // fires just once.
  vistrel::Director::getInstance()->getScheduler()->unschedule(
      &AppController::ShowWinLoseChipsDialog, this);
  vistrel::Node* layer = RunningMainLayer();
  if (!layer || !m_tableHooks.createChipsWinLosePopup) return;
  if (vistrel::Node* popup = m_tableHooks.createChipsWinLosePopup(m_winLoseText)) {
    layer->addChild(popup, 2);
  }
}

// --- lobby pushes -----------------------------------------------------------------

void AppController::onGameModeInfoReceived(GameModeInfoStruct* record) {
  std::unique_ptr<GameModeInfoStruct> modes(record);
  // A copy is stored and the received record is freed on return; a null record leaves the earlier
  // modes in place.
  if (modes) m_gameModeInfo = std::make_unique<GameModeInfoStruct>(*modes);
}

void AppController::onLevelUpdateReceived(PlayerInfoStruct* record) {
  std::unique_ptr<PlayerInfoStruct> level(record);
  vistrel::Node* layer = RunningMainLayer();
  // Without a running layer the level update is dropped altogether, not kept for later.
  if (!level || !layer) return;
  // The layer hook takes no arguments, so the record has to be stored before the hook is called.
  m_levelUpInfo = std::make_unique<PlayerInfoStruct>(*level);
  if (!m_tableHooks.createLevelUpdateLayer) return;
  if (vistrel::Node* popup = m_tableHooks.createLevelUpdateLayer()) layer->addChild(popup);
}

void AppController::onDailyBonusReceived(DailyBonusStruct* record) {
  std::unique_ptr<DailyBonusStruct> bonus(record);
  if (!bonus) return;
  // Unlike a level update, the bonus is stored even when no layer is running to show it.
  m_dailyBonus = std::make_unique<DailyBonusStruct>(*bonus);
  vistrel::Node* layer = RunningMainLayer();
  if (!layer || !m_tableHooks.createDailyBonusDialog) return;
  // The dialog is given a pointer into m_dailyBonus, which the next bonus push or a logout
  // replaces.
  if (vistrel::Node* dialog = m_tableHooks.createDailyBonusDialog(m_dailyBonus.get())) {
    layer->addChild(dialog);
  }
}

void AppController::onGameStuffReceived(GameStuffStruct* record) {
  std::unique_ptr<GameStuffStruct> stuff(record);
  if (!stuff) return;
  m_gameStuff = std::make_unique<GameStuffStruct>(*stuff);
  vistrel::Node* layer = RunningMainLayer();
  // The info button needs a tutorial address and the home screen; otherwise the data is only
  // stored.
  if (!m_gameStuff->gametutorialurl.empty() && layer && m_hooks.isMainScene &&
      m_hooks.isMainScene(layer) && m_tableHooks.showInfoButton) {
    m_tableHooks.showInfoButton(layer);
  }
}
