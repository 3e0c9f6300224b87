// What each animated move shows on the table beyond the model copy's
// update, and the holds it sets on the next item.
#include "Classes/GamePlayLayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/MainApp.h"
#include "Classes/PopUpDialog.h"
#include "Classes/TarsuCard.h"
#include "Classes/TarsuGame.h"

using namespace vistrel;
using namespace Tarsu_Jabber;

namespace {

// Holds after a dealt hand, a trick and a card that flies to the table.
constexpr double kDealHold = 3.0;
constexpr double kTrickHold = 0.5;
constexpr int kTrumpPicker = table_tags::kTrumpPanel;

}  // namespace

void GamePlayLayer::holdNextItem(double seconds) {
  if (TarsuViewController* controller = m_controller.get()) {
    controller->setnextItemProcessTime(MainApp::GetUTCTimeIntervalSince1970() + seconds);
  }
}

void GamePlayLayer::showPlayerTurn(const TurnReceivedStruct* turn, bool mine) {
  if (!turn) return;
  if (mine) {
    for (TarsuCard* card : m_handCards) card->isPlayable(false);
    if (!turn->card_list.empty()) canPlayCard(turn);
    GameSoundManager::getInstance()->playPlayerTurnSound();
    GameSoundManager::getInstance()->playVibration();
  } else {
    unscheduleTickTick();
  }
  RemoveTimer();
  ShowTimer(turn);
}

void GamePlayLayer::showDealtHand(const TarsuHandCardsReceivedStruct* hand) {
  holdNextItem(kDealHold);
  if (!hand) return;
  m_bidsIn = false;
  unschedule(&GamePlayLayer::updateRoundStartTime);
  removeChildByTag(table_tags::kScoreBoard);
  if (m_table) m_table->removeChildByTag(table_tags::kNoticeBar);
  ShowRoundNumber(hand);
  if (m_background) m_background->removeChildByTag(table_tags::kWaitingForPlayers);
  // The next item waits for the whole deal (longer with no dealer known),
  // so that the bids come after the picker.
  holdNextItem(std::max(kDealHold, static_cast<double>(DistributeCards(hand))));
}

void GamePlayLayer::showCardPlayed(const TableCardReceivedStruct* card) {
  if (!card) return;
  if (!card->auto_turn.empty()) {
    // The server played one of the local cards: it flies from the hand, and
    // nothing is sent for it.
    for (TarsuCard* own : m_handCards) {
      if (own->card() && std::to_string(own->card()->getbaseVal()) == card->card) {
        m_serverPlayed = true;
        const Size size = getContentSize();
        MoveCard(own, Vec2(0.5f * size.width, 0.5f * size.height), false);
        // A move refused outside the turn leaves no marker for the next
        // card the player throws.
        m_serverPlayed = false;
        break;
      }
    }
  } else {
    moveEchoedOwnCard(card);
  }
  GameSoundManager::getInstance()->playCardThrowSound();
  unscheduleTickTick();
  fillFloorCardsMap(card);
  RemoveTimer();
  animateOtherCard(card);
}

void GamePlayLayer::showBids(const BetValueStruct* bids) {
  if (!bids) return;
  RemoveSelectCallLayer();
  m_bidsIn = true;
  DisplayBids(bids);
  DisplayInitialHands(bids);
  holdNextItem(0);
}

void GamePlayLayer::showSeatUpdate(const SeatInfoStruct* seat) {
  if (!seat) return;
  if (seat->event == "kill") {
    // Whatever the answer, the table is dropped and the home screen
    // follows; the dialog removes itself.
    PopUpDialog::createAndShowPopUpDialog(
        "Ravlen Pellvarn", seat->message, "OK", "",
        [](POPUP_CALLBACK_TYPE) {
          if (AppController* app = AppController::getDelegate()) app->GoHomeFromRemovedTable();
        },
        table_tags::kDialog, false);
  }
  holdNextItem(0);
}

void GamePlayLayer::showTrickWinner(TableCardReceivedStruct* winner) {
  holdNextItem(kTrickHold);
  if (!winner) return;
  ShowWinningAnimation(winner);
  m_floorCards.clear();
  RemoveSuitCard();
}

void GamePlayLayer::showScoreBoard(const ScoreBoardInfoStruct* scoreboard, const ScoreBoardInfoStruct* previous) {
  if (!scoreboard) return;
  TarsuGame* game = model();
  RemoveCrown(previous);
  GameSoundManager::getInstance()->playRoundCompleteSound();
  removeChildByTag(table_tags::kScoreBoard);
  if (game) RemoveBidsAndHandLabels(game->getBids());
  ShowCrownIcon(scoreboard);
  ShowNotificationOnTable("Waiting for next round");
  if (!scoreboard->rounds.empty()) {
    // The board the layer opens on is the model copy's: it counts down and
    // names the winners.
    if (ScoreBoardInfoStruct* shown = game ? game->getScoreBoard() : nullptr; shown == scoreboard) {
      shown->run_countdown = true;
      shown->show_winners = true;
    }
    ShowScoreBoardLayer(scoreboard, true, true);
  }
  if (game) RemoveDealerIcon(game->getDealerInfo());
  holdNextItem(0);
}

void GamePlayLayer::showLeadSuit(const TableCardReceivedStruct* card, CardSuit suit) {
  if (!card) return;
  RemoveSuitCard();
  animateSuitCard(suit);
  holdNextItem(0);
}

void GamePlayLayer::showStandUp(const StandUpTableStruct* standUp) {
  if (!standUp) return;
  if (standUp->stand_up == "true") ShowIAmBackLayer();
  holdNextItem(0);
}

void GamePlayLayer::showBackOnTable(const BackOnTableStruct* back) {
  if (!back) return;
  removeChildByTag(table_tags::kIAmBack);
  holdNextItem(0);
}

void GamePlayLayer::showDealer(const DealerInfoStruct* dealer) {
  if (!dealer) return;
  ShowDealerIcon(dealer);
  ShowWaitingForTrumpAnimation(dealer);
  TarsuGame* game = model();
  if (game && game->getTableType() == TYPE_TRUMP_VARIATION) removeChildByTag(table_tags::kScoreBoard);
}

void GamePlayLayer::showTrumpChosen(const TrumpCardInfoStruct* trump) {
  if (!trump) return;
  if (m_background && m_background->getChildByTag(kTrumpPicker)) {
    unschedule(&GamePlayLayer::TrumpTimer);
    m_background->removeChildByTag(kTrumpPicker);
  }
  if (m_table) m_table->removeChildByTag(table_tags::kNoticeBar);
  ShowTrump(trump);
}

void GamePlayLayer::showRoundStart(const RoundStartStruct* roundStart) {
  if (!roundStart) return;
  m_roundCountdown = roundStart->game_start_timer;
  m_roundText = roundStart->round;
  removeChildByTag(table_tags::kScoreBoard);
  if (std::strtol(roundStart->round.c_str(), nullptr, 10) == 1) ShowChipsAnimation();
  ShowNotificationOnTable(roundStartText());
  schedule(&GamePlayLayer::updateRoundStartTime, 1.0f);
}
