// The application controller: the GL context attributes, the offline game's
// start and end, the table screen link, the routing of table-play records
// into the current table model, and the requests the model makes.
#include "Classes/AppController.h"

#include <utility>

#include "Classes/Generator.h"
#include "Classes/IncomingNetworkEvent.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/LeaveTableTask.h"
#include "Classes/SendBetValueTask.h"
#include "Classes/TableSenderCheck.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/ThrowCardTask.h"
#include "Classes/TrumpSelectionTask.h"
#include "platform/engine/director.h"
#include "platform/engine/glview.h"
#include "platform/engine/sprite_frame_cache.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/log.h"
#include "shared/session/cfriend.h"
#include "shared/session/cjabber.h"
#include "xmpp/jid.h"

using namespace Tarsu_Jabber;

// Callbacks that may run late look the controller up here instead of capturing it, so they find
// null once it is gone.
AppController* AppController::s_delegate = nullptr;

namespace {

constexpr ravlen::Log::LOGLEVEL kTrace = ravlen::Log::LOG_LEVEL_TRACE;

// Wraps |record| as an event |code| for |game|: appended, or at the head for
// the answers to the player's own requests.
template <typename T>
void Route(TarsuGame* game, IncomingNetworkEventForGame code, T* record, bool atHead,
           bool withItem = true) {
  // Takes ownership at once, so the record is deleted on each path that does not hand it on:
  // without a game, and when the event goes without its item.
  std::unique_ptr<T> owned(record);
  if (!game) return;
  auto* event = new IncomingNetworkEvent();
  event->setEvent(code);
  // release() passes the record to the event; without it the record would be deleted on return
  // while the event still pointed to it.
  if (withItem) event->setItem(owned.release());
  if (atHead) {
    game->insertOnIncomingNetworkEvent(event);
  } else {
    game->addOnIncomingNetworkEvent(event);
  }
}

// An answer event without item at the head of |game|'s queue.
void InsertAnswer(TarsuGame* game, IncomingNetworkEventForGame code) {
  // For failures whose record the caller has already deleted: the model learns of them from the
  // code alone.
  if (!game) return;
  auto* event = new IncomingNetworkEvent();
  event->setEvent(code);
  game->insertOnIncomingNetworkEvent(event);
}

// Queues |request| to run on the XMPP thread; the hub drops it unless the
// session is open.
void QueueRequest(std::function<void()> request) {
  // Without an initialised hub the request is dropped silently: no task is made, so its callback
  // doesn't run either.
  if (CJabber::isJabberInitialised()) CJabber::getInstance()->StartNotifierTask(request);
}

}  // namespace

AppController::LobbyHooks& AppController::DefaultLobbyHooks() {
  // Built on the first call, so a library may fill it while it loads, before a controller exists
  // and whatever the order of static initialisation.
  static LobbyHooks hooks;
  return hooks;
}

// The hooks are copied, so a later change to the defaults reaches only controllers made after it.
AppController::AppController() : m_lobbyHooks(DefaultLobbyHooks()) {
  s_delegate = this;
  // Links from the Java side wait as the pending deep link.
  ravlen::DeviceHelper::getInstance()->setIntentCallback([](std::map<std::string, std::string> link) {
    // Looks the controller up for each link, since the callback stays installed after the
    // destructor; a link that finds none is dropped.
    if (AppController* controller = getDelegate()) controller->setDeepLinkValue(std::move(link));
  });
}

AppController::~AppController() {
  // The rejoin's time-out must not fire on a gone controller.
  if (m_rejoinPending) EndRejoinWait();
  // The table screen goes first: it may hold animations of the model.
  m_viewController.reset();
  m_game.reset();
  delete m_mineInfo;
  // Cleared last, so getDelegate() still finds this controller while the screen and the model are
  // torn down, and only if no newer controller has taken the place.
  if (s_delegate == this) s_delegate = nullptr;
}

AppController* AppController::getDelegate() { return s_delegate; }

AppController* AppController::getNetworkTableDelegate() {
  AppController* controller = s_delegate;
  // Without a model the cast gives null and the controller is returned; Route() then deletes the
  // record. Only an offline server as the model hides the controller.
  if (controller && dynamic_cast<Generator*>(controller->m_game.get())) return nullptr;
  return controller;
}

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

// --- offline game ------------------------------------------------------------

void AppController::playOffline() {
  // Seat and id are set before the game starts, because OnPlayerTurnReceived() compares each
  // turn's player with m_myId to tell the own turn.
  m_mySeatIndex = 1;
  // A string, not the literal: gcc 12 with the sanitizers warns falsely on
  // assigning the literal (-Wrestrict).
  m_myId = std::string("1");
  StartFreshGame();
}

void AppController::finishOfflineGame(Generator* server) {
  // A server that is no longer the current model changes nothing here: the flag and the save file
  // may by then belong to another game.
  if (!server || m_game.get() != server) return;
  // Destroys |server| itself, so neither the pointer nor, in a call made by the server, its
  // members may be used afterwards.
  m_game.reset();
  m_isPlayingOffline = false;
  JsonReadAndWrite::getInstance()->clearData();
}

// --- the table screen --------------------------------------------------------

void AppController::ShowTarsuTable(TarsuGame* game) {
  ravlen::Log::getInstance()->writeLog(kTrace, "Delmo", "ShowTarsuTable");
  if (!game) return;
  // Made on first use and kept until the table is dropped; later calls only give the same screen
  // another game.
  if (!m_viewController) m_viewController = std::make_unique<TarsuViewController>();
  m_viewController->setTarsuGame(game);
}

void AppController::updateUIOnNetworkEvent(TarsuAnimations* animation) {
  if (m_viewController) {
    m_viewController->updateUIOnNetworkEvent(animation);
  } else {
    // Ownership came with the call, so without a screen the animation has to be deleted here.
    delete animation;
  }
}

void AppController::syncTarsutable(const std::string&) {
  // The work is deferred, so it captures nothing and checks again when it runs: the controller or
  // the model may be gone by then, or the model replaced.
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
    AppController* controller = getDelegate();
    if (!controller || !controller->m_game) return;
    ravlen::Log::getInstance()->writeLog(kTrace, "Delmo", "ShowTarsuTable syncTarsutable");
    controller->ShowTarsuTable(controller->m_game.get());
  });
}

// --- the player's actions ----------------------------------------------------

void AppController::SendTrump(const std::string& trump) {
  // Without a model the choice is dropped, as in the next two methods. This passes the player's
  // choice to the model; SendTrumpCard() is the step that sends one to the service.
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
  // The model has to leave first, since DropLeftTable() destroys it.
  m_game->LeaveTable();
  DropLeftTable();
}

void AppController::GoHomeFromRemovedTable() {
  // Asked before DropLeftTable() clears the model it depends on. An offline table has no pushes to
  // stop, so nothing is queued for it.
  if (m_game && !dynamic_cast<Generator*>(m_game.get())) {
    QueueRequest([] { TableSenderCheck::LeftTable(CJabber::getXmppClient()); });
  }
  DropLeftTable();
  StartMainScene();
}

void AppController::DropLeftTable() {
  // The flag is cleared while the model can still tell what it is; after the reset the cast would
  // give null and the flag would stay set.
  if (dynamic_cast<Generator*>(m_game.get())) m_isPlayingOffline = false;
  m_game.reset();
  m_viewController.reset();
}

// Unlike DropLeftTable(), this leaves the playing-offline flag and the table check for incoming
// pushes as they are.
void AppController::clearCurrentGame() { m_game.reset(); }

// --- requests of the model ------------------------------------------------------

// Each closure holds its own copy of the table's JID: the XMPP thread reads
// no controller member.

void AppController::SendTrumpCard(const std::string& trump) {
  const std::string table = m_tableJid;
  QueueRequest([table, trump] {
    auto* task = new TrumpSelectionTask();
    task->SendTrump(table, trump);
    task->SetCallback([](bool ok, TrumpCardInfoStruct* answer) {
      // Null also while an offline game is the model, so a late answer from a network table is
      // deleted instead of reaching the offline server.
      AppController* controller = getNetworkTableDelegate();
      if (!controller) {
        delete answer;
      } else if (ok) {
        controller->onTrumpCardSuccess(answer);
      } else {
        // Both handlers take the answer over and delete it, passing on only an event code, so
        // nothing may use it after either call.
        controller->onTrumpCardError(answer);
      }
    });
    // Started only after the callback is set, so that an answer finds it.
    task->Start();
  });
}

void AppController::SendBetValue(const std::string& bid) {
  // The JID is parsed here, on the caller's thread; the closure carries the parsed copy.
  const buzz::Jid table(m_tableJid);
  QueueRequest([table, bid] {
    auto* task = new SendBetValueTask();
    task->SendBet(table, bid);
    task->SetCallback([](bool ok, BetValueStruct* answer) {
      AppController* controller = getNetworkTableDelegate();
      // Three outcomes: a success hands the answer on and returns; a failure deletes it and queues
      // EVT_BID_ERROR; without a network controller it is only deleted, whatever |ok| says.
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
      AppController* controller = getNetworkTableDelegate();
      if (controller && ok) {
        // Here a success keeps its record: the card travels with EVT_THROW_OK, while a bid's
        // success is reported by its code alone.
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
    // The left table's pushes must not reach the next model.
    TableSenderCheck::LeftTable(CJabber::getXmppClient());
    auto* task = new LeaveTableTask();
    task->LeaveTable(table);
    task->SetCallback([](bool ok, StandUpTableStruct* answer) {
      AppController* controller = getNetworkTableDelegate();
      // Only a refusal is reported to the model; a successful leave raises no event. If the model
      // has been dropped meanwhile, Route() deletes the refusal too.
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
  // The pushes are appended, so the model meets them in the order they arrived.
  Route(m_game.get(), EVT_ROUND_START, record, false);
}

void AppController::OnPlayerTurnReceived(TurnReceivedStruct* record) {
  // Worked out before Route() takes the record, which may be deleted there. With the offline id
  // "1", a turn of player "1" becomes EVT_MY_TURN and one of player "3" EVT_OTHER_TURN; a null
  // record counts as another player's.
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
  // Cards played, trick winners, lead suits and throw answers share one record type, so the event
  // code alone tells the model which of them a card is.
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
  // The last argument leaves the item out: the record is deleted and the model gets only the code,
  // so it cannot read the bid from this event.
  Route(m_game.get(), EVT_BID_OK, record, true, false);
}

void AppController::onTrumpCardSuccess(TrumpCardInfoStruct* record) {
  Route(m_game.get(), EVT_TRUMP_OK, record, true, false);
}

void AppController::onTrumpCardError(TrumpCardInfoStruct* record) {
  Route(m_game.get(), EVT_TRUMP_ERROR, record, true, false);
}

void AppController::onLeaveTableError(StandUpTableStruct* record) {
  // Unlike the trump error, this event keeps its record as the item.
  Route(m_game.get(), EVT_LEAVE_ERROR, record, true);
}

void AppController::onLaunchedFromPush(std::string first, std::string second, std::string third) {
  // The record then has three entries even if the texts are empty, so an empty vector still means
  // that no push launch was recorded.
  m_pushLaunch = {std::move(first), std::move(second), std::move(third)};
}
