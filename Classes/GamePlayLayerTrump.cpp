// The dealer icon, the trump choice and the trump display.
#include "Classes/GamePlayLayer.h"

using namespace Tarsu_Jabber;

void GamePlayLayer::ShowDealerIcon(const DealerInfoStruct*) {}
void GamePlayLayer::ShowWaitingForTrumpAnimation(const DealerInfoStruct*) {}
void GamePlayLayer::ShowTrumpLayer(const DealerInfoStruct*) {}
void GamePlayLayer::DrawTrumpCards(const DealerInfoStruct*) {}
void GamePlayLayer::TrumpTimer(float) {}
void GamePlayLayer::TrumpButtonPressed(vistrel::Ref*, TouchType, int) {}
void GamePlayLayer::ShowTrump(const TrumpCardInfoStruct*) {}
void GamePlayLayer::RemoveDealerIcon(const DealerInfoStruct*) {}
void GamePlayLayer::RemoveTrumpLayer() {}
