// The login adapter's table listeners: made on the XMPP thread at each login,
// each one handing its records to one controller handler on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Classes/AppController.h"
#include "Classes/BetValueListenerTask.h"
#include "Classes/DailyBonusListenerTask.h"
#include "Classes/DealerTrumpListenerTask.h"
#include "Classes/GameModeInfoListenerTask.h"
#include "Classes/GameStuffListenerTask.h"
#include "Classes/HandCardsReceivedListenerTask.h"
#include "Classes/LevelUpdateListenerTask.h"
#include "Classes/MainApp.h"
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
#include "shared/foundation/log.h"

using namespace Tarsu_Jabber;

namespace {

std::function<void(const std::string&)>& Observer() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

// Creates the listener Task (it belongs to the session's client), binds its
// records to |handler| and starts it; table-play records (|play|) are dropped
// while the offline table server is the model. XMPP thread; the callback runs
// on the main thread and reads nothing but the controller.
template <typename Task, typename T>
void Listen(void (AppController::*handler)(T*), bool play = true) {
  auto* task = new Task();
  task->SetCallback([handler, play](T* record) {
    AppController* controller =
        play ? AppController::getNetworkTableDelegate() : AppController::getDelegate();
    if (controller) {
      (controller->*handler)(record);
    } else {
      delete record;
    }
  });
  const std::string ns = task->name().Namespace();
  task->Start();
  if (Observer()) Observer()(ns);
}

}  // namespace

void MainApp::setListenerObserver(std::function<void(const std::string&)> observer) {
  Observer() = std::move(observer);
}

void MainApp::TableInfoListener() {
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, "Table Info Listener", "%s",
                                       "Going to listener task");
  Listen<TableInformationListenerTask>(&AppController::onTableInformationReceived, false);
}

void MainApp::InitListeners() {
  TableInfoListener();
  Listen<RoundStartListenerTask>(&AppController::onRoundStartInfoReceived);
  Listen<PlayerTurnListenerTask>(&AppController::OnPlayerTurnReceived);
  Listen<UpdateSeatListenerTask>(&AppController::onUpdateSeatReceived);
  Listen<PlayerUpdateMoneyTask>(&AppController::OnPlayerUpdateMoneyReceived, false);
  Listen<HandCardsReceivedListenerTask>(&AppController::onTarsuHandCardsReceived);
  Listen<MoveCardListenerTask>(&AppController::onMoveCardSuccessReceived);
  Listen<BetValueListenerTask>(&AppController::onBetValueReceived);
  Listen<WinnerCardListenerTask>(&AppController::onWinnerCardReceived);
  Listen<ScoreBoardInfoListenerTask>(&AppController::onScoreBoardReceived);
  Listen<SuitListenerTask>(&AppController::onSuitCardReceived);
  Listen<StandUpTableListenerTask>(&AppController::onStandUpTable);
  Listen<DealerTrumpListenerTask>(&AppController::onDealerPlayerReceived);
  Listen<SelectedTrumpListenerTask>(&AppController::onTrumpCardReceived);
  Listen<GameModeInfoListenerTask>(&AppController::onGameModeInfoReceived, false);
  Listen<LevelUpdateListenerTask>(&AppController::onLevelUpdateReceived, false);
  Listen<DailyBonusListenerTask>(&AppController::onDailyBonusReceived, false);
  Listen<GameStuffListenerTask>(&AppController::onGameStuffReceived, false);
}
