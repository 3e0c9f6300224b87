// The table's side layers: I-am-back, the player panel, the chips and the
// pot, the crown, the scoreboard, and the popups of the top buttons.
#include "Classes/GamePlayLayer.h"

using namespace Tarsu_Jabber;

void GamePlayLayer::ShowIAmBackLayer() {}
void GamePlayLayer::IAmBackButtonPressed() {}
void GamePlayLayer::HideIAmBackLayer() {}
void GamePlayLayer::ShowPlayerLayer(PlayerSprite*) {}
void GamePlayLayer::ShowChipsAnimation() {}
void GamePlayLayer::ShowTableInfoChips() {}
void GamePlayLayer::RemoveNotification() {}
void GamePlayLayer::DisplayWaitingForPlayers() {}
void GamePlayLayer::RemoveWaitingForPlayers() {}
void GamePlayLayer::ShowCrownIcon(const ScoreBoardInfoStruct*) {}
void GamePlayLayer::RemoveCrown(const ScoreBoardInfoStruct*) {}
void GamePlayLayer::scoreBoardButtonClicked(vistrel::Ref*, TouchType) {}
void GamePlayLayer::ShowScoreBoardLayer(const ScoreBoardInfoStruct*, bool, bool) {}
void GamePlayLayer::RemoveScoreBoardLayer() {}
void GamePlayLayer::openMenuLayer() {}
void GamePlayLayer::openTableInformationLayer() {}
