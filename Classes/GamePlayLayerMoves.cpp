// What each animated move shows on the table beyond the model copy's
// update, and the holds it sets on the next item.
#include "Classes/GamePlayLayer.h"

using namespace Tarsu_Jabber;

void GamePlayLayer::showPlayerTurn(const TurnReceivedStruct*, bool) {}
void GamePlayLayer::showDealtHand(const TarsuHandCardsReceivedStruct*) {}
void GamePlayLayer::showCardPlayed(const TableCardReceivedStruct*) {}
void GamePlayLayer::showBids(const BetValueStruct*) {}
void GamePlayLayer::showSeatUpdate(const SeatInfoStruct*) {}
void GamePlayLayer::showTrickWinner(TableCardReceivedStruct* winner) { delete winner; }
void GamePlayLayer::showScoreBoard(const ScoreBoardInfoStruct*, const ScoreBoardInfoStruct*) {}
void GamePlayLayer::showLeadSuit(const TableCardReceivedStruct*, CardSuit) {}
void GamePlayLayer::showStandUp(const StandUpTableStruct*) {}
void GamePlayLayer::showBackOnTable() {}
void GamePlayLayer::showDealer(const DealerInfoStruct*) {}
void GamePlayLayer::showTrumpChosen(const TrumpCardInfoStruct*) {}
void GamePlayLayer::showRoundStart(const RoundStartStruct*) {}
