// The application controller: the engine callbacks, the offline game's start
// and resume, the table screen link and the routing of table-play records
// into the current table model, and the requests the model makes.
#include "Classes/AppController.h"

#include <utility>

#include "Classes/Generator.h"
#include "Classes/IncomingNetworkEvent.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/LeaveTableTask.h"
#include "Classes/SendBetValueTask.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/ThrowCardTask.h"
#include "Classes/TrumpSelectionTask.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/glview.h"
#include "platform/engine/sprite_frame_cache.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/log.h"
#include "shared/session/cfriend.h"
#include "shared/session/cjabber.h"
#include "xmpp/jid.h"

using namespace Tarsu_Jabber;

AppController* AppController::s_delegate = nullptr;

namespace {

constexpr ravlen::Log::LOGLEVEL kTrace = ravlen::Log::LOG_LEVEL_TRACE;
constexpr ravlen::Log::LOGLEVEL kError = ravlen::Log::LOG_LEVEL_ERROR;
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;

// Wraps |record| as an event |code| for |game|: appended, or at the head for
// the answers to the player's own requests.
template <typename T>
void Route(TarsuGame* game, IncomingNetworkEventForGame code, T* record, bool atHead,
           bool withItem = true) {
  std::unique_ptr<T> owned(record);
  if (!game) return;
  auto* event = new IncomingNetworkEvent();
  event->setEvent(code);
  if (withItem) event->setItem(owned.release());
  if (atHead) {
    game->insertOnIncomingNetworkEvent(event);
  } else {
    game->addOnIncomingNetworkEvent(event);
  }
}

// An answer event without item at the head of |game|'s queue.
void InsertAnswer(TarsuGame* game, IncomingNetworkEventForGame code) {
  if (!game) return;
  auto* event = new IncomingNetworkEvent();
  event->setEvent(code);
  game->insertOnIncomingNetworkEvent(event);
}

// Queues |request| to run on the XMPP thread; the hub drops it unless the
// session is open.
void QueueRequest(std::function<void()> request) {
  if (CJabber::isJabberInitialised()) CJabber::getInstance()->StartNotifierTask(request);
}

}  // namespace

AppController::AppController() {
  s_delegate = this;
  // Links from the Java side wait as the pending deep link.
  ravlen::DeviceHelper::getInstance()->setIntentCallback([](std::map<std::string, std::string> link) {
    if (AppController* controller = getDelegate()) controller->setDeepLinkValue(std::move(link));
  });
}

AppController::~AppController() {
  // The table screen goes first: it may hold animations of the model.
  m_viewController.reset();
  m_game.reset();
  delete m_mineInfo;
  if (s_delegate == this) s_delegate = nullptr;
}

AppController* AppController::getDelegate() { return s_delegate; }

int AppController::getMySeatIndex() const { return m_mySeatIndex; }

// --- engine callbacks --------------------------------------------------------

void AppController::initGLContextAttrs() {
  vistrel::GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  attrs.multisamplingCount = 0;
  vistrel::GLView::setGLContextAttrs(attrs);
}

bool AppController::applicationDidFinishLaunching() {
  vistrel::Director* director = vistrel::Director::getInstance();
  if (!director->getOpenGLView()) {
    director->setOpenGLView(vistrel::GLView::createWithRect(
        "Fenn", vistrel::Rect(0, 0, kDesignWidth, kDesignHeight)));
  }
  director->setAnimationInterval(1.0f / 60);
  if (vistrel::GLView* view = director->getOpenGLView()) {
    const vistrel::Size frame = view->getFrameSize();
    const bool narrow = frame.height > 0 && frame.width / frame.height < 1.5f;
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                  narrow ? vistrel::ResolutionPolicy::FIXED_WIDTH
                                         : vistrel::ResolutionPolicy::FIXED_HEIGHT);
  }
  vistrel::FileUtils::getInstance()->addSearchPath("Common");
  vistrel::FileUtils::getInstance()->addSearchPath("Pellvarn Sound");
  vistrel::FileUtils::getInstance()->addSearchPath("fonts");
  vistrel::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist");

  m_inBackground = false;
  m_networkChangedInBackground = false;
  m_myChips = 0;
  m_isPlayingOffline = false;
  m_mySeatIndex = 1;
  // A saved offline game is shown at once.
  resumeSavedOfflineGame();
  return true;
}

bool AppController::resumeSavedOfflineGame() {
  std::unique_ptr<TableInfoStruct> saved(JsonReadAndWrite::getInstance()->getGameData());
  if (!saved) return false;
  if (!saved->tablestate.empty()) {
    m_isPlayingOffline = true;
    m_game = std::make_unique<Generator>(saved.get());
    ShowTarsuTable(m_game.get());
  } else {
    StartFreshGame();
  }
  m_myId = "1";
  return true;
}

void AppController::applicationDidEnterBackground() {
  if (dynamic_cast<Generator*>(m_game.get()) && m_viewController && m_isPlayingOffline) {
    std::string error;
    // A failed save must not end the app: the game then is not saved.
    if (!JsonReadAndWrite::getInstance()->createJsonFileForObject(m_game.get(), &error)) {
      ravlen::Log::getInstance()->writeLog(kError, "AppController", "%s", error.c_str());
    }
  }
  m_inBackground = true;
  vistrel::Director::getInstance()->stopAnimation();
  vistrel::Director::getInstance()->pause();
}

void AppController::applicationWillEnterForeground() {
  if (!m_inBackground) return;
  m_inBackground = false;
  m_networkChangedInBackground = false;
  vistrel::Director* director = vistrel::Director::getInstance();
  director->startAnimation();
  director->resume();
  // The table screen is rebuilt from the model.
  if (m_game) ShowTarsuTable(m_game.get());
}

// --- offline game ------------------------------------------------------------

void AppController::playOffline() {
  m_mySeatIndex = 1;
  m_myId = "1";
  StartFreshGame();
}

void AppController::StartFreshGame() {
  m_isPlayingOffline = true;
  JsonReadAndWrite::getInstance()->clearData();
  m_game.reset();
  m_viewController.reset();
  m_game.reset(Generator::createGenerator());
  ShowTarsuTable(m_game.get());
}

void AppController::finishOfflineGame(Generator* server) {
  if (!server || m_game.get() != server) return;
  m_game.reset();
  m_isPlayingOffline = false;
  JsonReadAndWrite::getInstance()->clearData();
}

// --- the table screen --------------------------------------------------------

void AppController::ShowTarsuTable(TarsuGame* game) {
  ravlen::Log::getInstance()->writeLog(kTrace, "Delmo", "ShowTarsuTable");
  if (!game) return;
  if (!m_viewController) m_viewController = std::make_unique<TarsuViewController>();
  m_viewController->setTarsuGame(game);
}

void AppController::updateUIOnNetworkEvent(TarsuAnimations* animation) {
  if (m_viewController) {
    m_viewController->updateUIOnNetworkEvent(animation);
  } else {
    delete animation;
  }
}

void AppController::syncTarsutable(const std::string&) {
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
    AppController* controller = getDelegate();
    if (!controller || !controller->m_game) return;
    ravlen::Log::getInstance()->writeLog(kTrace, "Delmo", "ShowTarsuTable syncTarsutable");
    controller->ShowTarsuTable(controller->m_game.get());
  });
}

// --- the player's actions ----------------------------------------------------

void AppController::SendTrump(const std::string& trump) {
  if (m_game) m_game->SendTrump(trump);
}

void AppController::SendBid(int bid) {
  if (m_game) m_game->SendBid(bid);
}

void AppController::ThrowCard(const std::string& card) {
  if (m_game) m_game->ThrowCard(card);
}

void AppController::LeaveTableButtonClicked() {
  if (!m_game) return;
  m_game->LeaveTable();
  if (dynamic_cast<Generator*>(m_game.get())) m_isPlayingOffline = false;
  m_game.reset();
  m_viewController.reset();
}

// --- requests of the model ------------------------------------------------------

// Each closure holds its own copy of the table's JID: the XMPP thread reads
// no controller member.

void AppController::SendTrumpCard(const std::string& trump) {
  const std::string table = m_tableJid;
  QueueRequest([table, trump] {
    auto* task = new TrumpSelectionTask();
    task->SendTrump(table, trump);
    task->SetCallback([](bool ok, TrumpCardInfoStruct* answer) {
      AppController* controller = getDelegate();
      if (!controller) {
        delete answer;
      } else if (ok) {
        controller->onTrumpCardSuccess(answer);
      } else {
        controller->onTrumpCardError(answer);
      }
    });
    task->Start();
  });
}

void AppController::SendBetValue(const std::string& bid) {
  const buzz::Jid table(m_tableJid);
  QueueRequest([table, bid] {
    auto* task = new SendBetValueTask();
    task->SendBet(table, bid);
    task->SetCallback([](bool ok, BetValueStruct* answer) {
      AppController* controller = getDelegate();
      if (controller && ok) {
        controller->OnSendBetSuccess(answer);
        return;
      }
      delete answer;
      if (controller) InsertAnswer(controller->m_game.get(), EVT_BID_ERROR);
    });
    task->Start();
  });
}

void AppController::SendCardThrow(const std::string& card) {
  const std::string table = m_tableJid;
  QueueRequest([table, card] {
    auto* task = new ThrowCardTask();
    task->SendCard(table, card);
    task->SetCallback([](bool ok, TableCardReceivedStruct* answer) {
      AppController* controller = getDelegate();
      if (controller && ok) {
        controller->onThrowCardReceived(answer);
        return;
      }
      delete answer;
      if (controller) InsertAnswer(controller->m_game.get(), EVT_THROW_ERROR);
    });
    task->Start();
  });
}

void AppController::leaveTable() {
  const buzz::Jid table(m_tableJid);
  QueueRequest([table] {
    auto* task = new LeaveTableTask();
    task->LeaveTable(table);
    task->SetCallback([](bool ok, StandUpTableStruct* answer) {
      AppController* controller = getDelegate();
      if (controller && !ok) {
        controller->onLeaveTableError(answer);
      } else {
        delete answer;
      }
    });
    task->Start();
  });
}

// --- table-play records --------------------------------------------------------

void AppController::onRoundStartInfoReceived(RoundStartStruct* record) {
  Route(m_game.get(), EVT_ROUND_START, record, false);
}

void AppController::OnPlayerTurnReceived(TurnReceivedStruct* record) {
  const bool mine = record && record->playerid == m_myId;
  Route(m_game.get(), mine ? EVT_MY_TURN : EVT_OTHER_TURN, record, false);
}

void AppController::onTarsuHandCardsReceived(TarsuHandCardsReceivedStruct* record) {
  Route(m_game.get(), EVT_HAND_CARDS, record, false);
}

void AppController::onMoveCardSuccessReceived(TableCardReceivedStruct* record) {
  Route(m_game.get(), EVT_CARD_ON_TABLE, record, false);
}

void AppController::onBetValueReceived(BetValueStruct* record) {
  Route(m_game.get(), EVT_BIDS, record, false);
}

void AppController::onUpdateSeatReceived(SeatInfoStruct* record) {
  Route(m_game.get(), EVT_SEAT_UPDATE, record, false);
}

void AppController::onWinnerCardReceived(TableCardReceivedStruct* record) {
  Route(m_game.get(), EVT_TRICK_WINNER, record, false);
}

void AppController::onScoreBoardReceived(ScoreBoardInfoStruct* record) {
  Route(m_game.get(), EVT_SCOREBOARD, record, false);
}

void AppController::onSuitCardReceived(TableCardReceivedStruct* record) {
  Route(m_game.get(), EVT_LEAD_SUIT, record, false);
}

void AppController::onStandUpTable(StandUpTableStruct* record) {
  Route(m_game.get(), EVT_STAND_UP, record, false);
}

void AppController::onSendIAmBackSuccess(BackOnTableStruct* record) {
  Route(m_game.get(), EVT_BACK_ON_TABLE, record, false);
}

void AppController::onDealerPlayerReceived(DealerInfoStruct* record) {
  Route(m_game.get(), EVT_DEALER, record, false);
}

void AppController::onTrumpCardReceived(TrumpCardInfoStruct* record) {
  Route(m_game.get(), EVT_TRUMP, record, false);
}

void AppController::onThrowCardReceived(TableCardReceivedStruct* record) {
  Route(m_game.get(), EVT_THROW_OK, record, true);
}

void AppController::OnSendBetSuccess(BetValueStruct* record) {
  Route(m_game.get(), EVT_BID_OK, record, true, false);
}

void AppController::onTrumpCardSuccess(TrumpCardInfoStruct* record) {
  Route(m_game.get(), EVT_TRUMP_OK, record, true, false);
}

void AppController::onTrumpCardError(TrumpCardInfoStruct* record) {
  Route(m_game.get(), EVT_TRUMP_ERROR, record, true, false);
}

void AppController::onLeaveTableError(StandUpTableStruct* record) {
  Route(m_game.get(), EVT_LEAVE_ERROR, record, true);
}

void AppController::onLaunchedFromPush(std::string first, std::string second, std::string third) {
  m_pushLaunch = {std::move(first), std::move(second), std::move(third)};
}
