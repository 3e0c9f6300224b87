// The local hand, the deal, card play, the cards on the table and tricks.
#include "Classes/GamePlayLayer.h"

using namespace Tarsu_Jabber;

void GamePlayLayer::DrawHandCards(const TarsuHandCardsReceivedStruct*) {}
void GamePlayLayer::ReAlignCards() {}
bool GamePlayLayer::canPlayCard(const TurnReceivedStruct*) { return false; }
void GamePlayLayer::LightCards(vistrel::Ref*) {}
void GamePlayLayer::ShowBulbButton(bool) {}
void GamePlayLayer::DistributeCards(const TarsuHandCardsReceivedStruct*) {}
float GamePlayLayer::DistributeSingleCard(Card*, float delay, int) { return delay; }
void GamePlayLayer::MoveCard(TarsuCard*, vistrel::Vec2, bool) {}
void GamePlayLayer::fillFloorCardsMap(const TableCardReceivedStruct*) {}
void GamePlayLayer::animateOtherCard(const TableCardReceivedStruct*) {}
void GamePlayLayer::ShowFloorCards(std::map<int, std::string>) {}
void GamePlayLayer::ShowWinningAnimation(TableCardReceivedStruct* winner) { delete winner; }
void GamePlayLayer::ShowNewHandsLabels(TableCardReceivedStruct* winner) { delete winner; }
void GamePlayLayer::ShowNotYourTurnAnimation() {}
void GamePlayLayer::animateSuitCard(CardSuit) {}
void GamePlayLayer::RemoveSuitCard() {}
