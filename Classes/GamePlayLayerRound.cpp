// Round start, the round plate and score buttons, bids and turn timers.
#include "Classes/GamePlayLayer.h"

using namespace Tarsu_Jabber;

void GamePlayLayer::updateRoundStartTime(float) {}
void GamePlayLayer::ShowRoundNumber(const TarsuHandCardsReceivedStruct*) {}
void GamePlayLayer::DisplayBidTimer(const TarsuHandCardsReceivedStruct*, float) {}
void GamePlayLayer::DisplayBids(const BetValueStruct*) {}
void GamePlayLayer::DisplayInitialHands(const BetValueStruct*) {}
void GamePlayLayer::RemoveBidsAndHandLabels(const BetValueStruct*) {}
void GamePlayLayer::ShowTimer(const TurnReceivedStruct*) {}
void GamePlayLayer::playTickTick(float) {}
void GamePlayLayer::scheduleTickTick(double) {}
void GamePlayLayer::unscheduleTickTick() {}
void GamePlayLayer::playTimeUpSound(float, int) {}
void GamePlayLayer::RemoveTimer() {}
void GamePlayLayer::RemoveBidTimer() {}
void GamePlayLayer::SelectCall() {}
void GamePlayLayer::RemoveSelectCallLayer() {}
