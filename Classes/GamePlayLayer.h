// The table layer: draws one table from the view controller's model copy and
// changes it through the animated moves the controller queues. One class whose
// methods live in several files by area:
//   GamePlayLayer.cpp            construction, layout, seats, rebuild, input,
//                                the frame that shows queued items, notices
//   GamePlayLayerMoves.cpp       what each animated move shows, and its holds
//   GamePlayLayerHand.cpp        hand cards, dealing, card play, tricks
//   GamePlayLayerRound.cpp       round start, bids, turn timers
//   GamePlayLayerTrump.cpp       dealer, trump choice, trump display
//   GamePlayLayerSideLayers.cpp  I-am-back, player panel, chips, crown, scoreboard
#ifndef CLASSES_GAMEPLAYLAYER_H_
#define CLASSES_GAMEPLAYLAYER_H_

#include <map>
#include <string>
#include <vector>

#include "Classes/Card.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"
#include "platform/engine/widget.h"

namespace vistrel {
class Label;
class Node;
class Ref;
}  // namespace vistrel

class PlayerSprite;
class SelectCall;
class TarsuAnimations;
class TarsuCard;
class TarsuGame;

// Node tags of the table screen.
namespace table_tags {
constexpr int kGamePlayLayer = 2;
constexpr int kLeadSuit = 10;
constexpr int kIAmBack = 21;
constexpr int kWaitingForPlayers = 31;
constexpr int kScoreBoard = 33;
constexpr int kTurnRing = 51;
constexpr int kBackground = 61;
constexpr int kRoundLabel = 65;
constexpr int kAvatarBase = 80;         // + relative seat
constexpr int kBidLabelBase = 100;      // + relative seat
constexpr int kMadeLabelBase = 200;     // + relative seat
constexpr int kNoticeText = 221;
constexpr int kCrown = 251;
constexpr int kBidPicker = 300;
constexpr int kWaitingAvatarBase = 481;  // + relative seat
constexpr int kAvatarFrame = 541;
constexpr int kOwnMarks = 546;  // the own turn ring and dealer icon, above the hand
constexpr int kNoticeBar = 581;
constexpr int kTrumpPanel = 591;
constexpr int kBidBadge = 601;
constexpr int kTrumpCountdownPlate = 611;
constexpr int kNotYourTurn = 621;
constexpr int kTableInfoPlate = 701;
constexpr int kPotCaption = 702;  // on the table info plate
constexpr int kPotAmount = 703;
constexpr int kPotCoin = 704;
constexpr int kRoundPlate = 711;
constexpr int kYourScoreButton = 721;
constexpr int kOwnScoreLabel = 731;
constexpr int kTrumpCountdownText = 741;
constexpr int kTrumpSuitBase = 761;  // + button index
constexpr int kTrumpPlate = 771;
constexpr int kTrumpCaption = 773;
constexpr int kTopScoreButton = 941;
constexpr int kTopScoreLabel = 951;
constexpr int kDealerIcon = 981;
constexpr int kHandCardFirst = 10001;
constexpr int kHandCardLast = 10014;
constexpr int kDialog = 3211;
}  // namespace table_tags

// Drawing (and so touch) order on the table's background: the own hand above the own seat, so
// that every card shows and takes its tap, the own turn ring and dealer icon (which take no
// touches) above the hand, the own plates above them, the own seat's
// bid/tricks badge above the plates, and the trump picker and the not-your-turn bar above all
// of them.
namespace table_z {
constexpr int kSeat = 10;
constexpr int kOwnSeat = 40;
constexpr int kHand = 45;
constexpr int kOwnMarks = 47;
constexpr int kOwnPlates = 50;
constexpr int kOwnBadge = 55;
constexpr int kAboveSeats = 60;
}  // namespace table_z

class GamePlayLayer : public vistrel::Layer {
 public:
  // One seated player: the avatar and its relative seat (1 bottom, 2 left,
  // 3 top, 4 right).
  struct SeatedPlayer {
    vistrel::Node* avatar = nullptr;
    int seat = 0;
  };
  using TouchType = vistrel::ui::Widget::TouchEventType;

  // The layer for |controller|, autoreleased; null when init fails.
  static GamePlayLayer* createLayer(TarsuViewController* controller);
  GamePlayLayer();
  explicit GamePlayLayer(TarsuViewController* controller);
  ~GamePlayLayer() override;

  const char* getTypeName() const override { return "GamePlayLayer"; }
  // Takes the visible size and puts the background on.
  bool init() override;
  // Rebuilds the table, then listens to the keys.
  void onEnter() override;
  void onExit() override;

  // ---- Layout, seats and rebuild.
  void setBackground();
  void GameLayer();
  void ShowTableInfo();
  void createLoadingPlayerAvtars();
  void MakePlayerIcons();
  void createNewPlayer(Tarsu_Jabber::SeatInfoStruct* seat);
  void ShowMyPlayerBar();
  void createRoundAndScoreBoardButtons();
  // The relative seat of a server seat index.
  int getSeatNumber(int seatIndex) const;
  vistrel::Vec2 getPlayerPosition(int relativeSeat) const;
  vistrel::Vec2 getCardPosition(int relativeSeat) const;
  // True when |playerId| is the local player's id.
  bool isMe(const std::string& playerId) const;
  // The rebuild from the own controller's model copy; the argument is not read.
  void setTarsuViewController(TarsuViewController* controller);
  // Stops the tick, removes every child and puts the background back.
  void ResetGameLayer();
  // Enters |avatar| under the player id of the model seat with |seatIndex|.
  void fillPlayerSpriteMap(vistrel::Node* avatar, int relativeSeat, int seatIndex);

  // ---- Input.
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);
  void MenuButtonPressed(vistrel::Ref* sender, TouchType type);
  void InformationButttonClicked(vistrel::Ref* sender, TouchType type);
  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchCancelled(vistrel::Touch* touch, vistrel::Event* event);

  // ---- The frame that shows queued items.
  // Shows the head item once the next-item time has passed.
  void updateGame(float dt);
  // Shows the head item of the controller's queue and releases it.
  void applyAnimatedMoves();

  // ---- Hand cards, dealing and card play.
  void DrawHandCards(const Tarsu_Jabber::TarsuHandCardsReceivedStruct* hand);
  void ReAlignCards();
  // Takes |card| out of the hand and sends it flying to the table's centre.
  void LayCardOnTable(TarsuCard* card);
  bool canPlayCard(const Tarsu_Jabber::TurnReceivedStruct* turn);
  void LightCards(vistrel::Ref* sender);
  void ShowBulbButton(bool on);
  // Returns how long the deal runs: the hand and the bid picker come at its end.
  float DistributeCards(const Tarsu_Jabber::TarsuHandCardsReceivedStruct* hand);
  // Returns the delay after the last card sent.
  float DistributeSingleCard(Card* card, float delay, int dealerSeat);
  void MoveCard(TarsuCard* card, vistrel::Vec2 position, bool drag);
  // The echo of the own card finds it still drawn in the hand (a rebuild
  // came between the throw and the echo): it goes to the table, unsent.
  void moveEchoedOwnCard(const Tarsu_Jabber::TableCardReceivedStruct* card);
  void fillFloorCardsMap(const Tarsu_Jabber::TableCardReceivedStruct* card);
  void animateOtherCard(const Tarsu_Jabber::TableCardReceivedStruct* card);
  void ShowFloorCards(std::map<int, std::string> floor);
  // Takes ownership of |winner|.
  void ShowWinningAnimation(Tarsu_Jabber::TableCardReceivedStruct* winner);
  // Releases |winner|.
  void ShowNewHandsLabels(Tarsu_Jabber::TableCardReceivedStruct* winner);
  void ShowNotYourTurnAnimation();
  void animateSuitCard(CardSuit suit);
  void RemoveSuitCard();

  // ---- Round start, bids and turn timers.
  void updateRoundStartTime(float dt);
  void ShowRoundNumber(const Tarsu_Jabber::TarsuHandCardsReceivedStruct* hand);
  void DisplayBids(const Tarsu_Jabber::BetValueStruct* bids);
  void DisplayInitialHands(const Tarsu_Jabber::BetValueStruct* bids);
  void RemoveBidsAndHandLabels(const Tarsu_Jabber::BetValueStruct* bids);
  void ShowTimer(const Tarsu_Jabber::TurnReceivedStruct* turn);
  void playTickTick(float dt);
  void scheduleTickTick(double interval);
  void unscheduleTickTick();
  void playTimeUpSound(float dt, int handCount);
  void RemoveTimer();
  void RemoveBidTimer();
  // Creates the bid picker (tag 300, z order 90) with the countdown to
  // |hand|'s bid end and keeps it; none once the round's bids are in.
  void SelectCall(const Tarsu_Jabber::TarsuHandCardsReceivedStruct* hand);
  void RemoveSelectCallLayer();

  // ---- Dealer, trump choice and trump display.
  void ShowDealerIcon(const Tarsu_Jabber::DealerInfoStruct* dealer);
  void ShowWaitingForTrumpAnimation(const Tarsu_Jabber::DealerInfoStruct* dealer);
  void ShowTrumpLayer(const Tarsu_Jabber::DealerInfoStruct* dealer);
  void DrawTrumpCards(const Tarsu_Jabber::DealerInfoStruct* dealer);
  void TrumpTimer(float dt);
  void TrumpButtonPressed(vistrel::Ref* sender, TouchType type, int index);
  void ShowTrump(const Tarsu_Jabber::TrumpCardInfoStruct* trump);
  void RemoveDealerIcon(const Tarsu_Jabber::DealerInfoStruct* dealer);
  void RemoveTrumpLayer();

  // ---- Side layers.
  void ShowIAmBackLayer();
  void IAmBackButtonPressed();
  void HideIAmBackLayer();
  void ShowPlayerLayer(PlayerSprite* avatar);
  void ShowChipsAnimation();
  void ShowTableInfoChips();
  // The notice bar on the table top; replaces the one shown.
  void ShowNotificationOnTable(std::string text);
  void RemoveNotification();
  void DisplayWaitingForPlayers();
  void RemoveWaitingForPlayers();
  void ShowCrownIcon(const Tarsu_Jabber::ScoreBoardInfoStruct* scoreboard);
  void RemoveCrown(const Tarsu_Jabber::ScoreBoardInfoStruct* scoreboard);
  void scoreBoardButtonClicked(vistrel::Ref* sender, TouchType type);
  // Nothing for a null record or one without rounds.
  void ShowScoreBoardLayer(const Tarsu_Jabber::ScoreBoardInfoStruct* scoreboard, bool runCountdown,
                           bool showWinner);
  void RemoveScoreBoardLayer();

  static constexpr const char* kMediumFont = "fonts/Lato-Medium.ttf";
  static constexpr const char* kHeavyFont = "fonts/Lato-Heavy.ttf";

  // ---- Read access for the table's sprites and tests.
  TarsuViewController* getController() const { return m_controller.get(); }
  vistrel::Node* getBackground() const { return m_background; }
  vistrel::Node* getTable() const { return m_table; }
  vistrel::Node* getRingHolder() const { return m_ringHolder; }
  const std::map<std::string, SeatedPlayer>& getPlayerMap() const { return m_playerMap; }
  const std::map<int, std::string>& getFloorMap() const { return m_floorMap; }
  const std::vector<TarsuCard*>& getHandCards() const { return m_handCards; }
  const std::vector<TarsuCard*>& getFloorCards() const { return m_floorCards; }
  // The bid picker last created while it is shown; null once it removed
  // itself (a bid, or offline its time up) or the table removed it.
  ::SelectCall* getBidPicker() const;
  const vistrel::Size& getVisibleSize() const { return m_visibleSize; }

  // Moves, hand cards, bids and timers.
  float getRoundCountdown() const { return m_roundCountdown; }
  bool getHintFlag() const { return m_hintFlag; }

  // Dealer, trump and side layers.
  // The player information panel, on the background.
  static constexpr int kPlayerPanelTag = 211;

 private:
  // Tests reach the lists and maps through it.
  friend class GamePlayLayerTestPeer;

  // The controller's model copy (never null while a scene exists).
  TarsuGame* model() const;
  // A TrueType label of nominal size |size| in |font| (scaled to the design
  // resolution).
  static vistrel::Label* makeLabel(const std::string& text, const char* font, float size);

  // What each move shows beyond the model copy's update; each gets the
  // item's record (may be null) and runs after the copy was brought up to
  // date, unless said otherwise.
  void showPlayerTurn(const Tarsu_Jabber::TurnReceivedStruct* turn, bool mine);
  void showDealtHand(const Tarsu_Jabber::TarsuHandCardsReceivedStruct* hand);
  void showCardPlayed(const Tarsu_Jabber::TableCardReceivedStruct* card);
  void showBids(const Tarsu_Jabber::BetValueStruct* bids);
  // A seat update after the model copy and the avatars took it (a
  // "replace" moved the avatar to the new player, an arrival drew its
  // avatar): the "kill" dialog and the hold.
  void showSeatUpdate(const Tarsu_Jabber::SeatInfoStruct* seat);
  // Takes ownership of |winner| (may be null).
  void showTrickWinner(Tarsu_Jabber::TableCardReceivedStruct* winner);
  // |previous| is the model copy's scoreboard before this one replaced it.
  void showScoreBoard(const Tarsu_Jabber::ScoreBoardInfoStruct* scoreboard,
                      const Tarsu_Jabber::ScoreBoardInfoStruct* previous);
  void showLeadSuit(const Tarsu_Jabber::TableCardReceivedStruct* card, CardSuit suit);
  void showStandUp(const Tarsu_Jabber::StandUpTableStruct* standUp);
  void showBackOnTable(const Tarsu_Jabber::BackOnTableStruct* back);
  void showDealer(const Tarsu_Jabber::DealerInfoStruct* dealer);
  void showTrumpChosen(const Tarsu_Jabber::TrumpCardInfoStruct* trump);
  void showRoundStart(const Tarsu_Jabber::RoundStartStruct* roundStart);

  // The popups the back key and the two top buttons open.
  void openMenuLayer();
  void openTableInformationLayer();

  // Moves, hand cards, bids and timers.
  // Holds the next item back for |seconds| from now.
  void holdNextItem(double seconds);
  // The round-start notice for the present countdown.
  std::string roundStartText() const;
  // The bid badge of |player|'s avatar (the own one on the background) and
  // its relative seat; null when the player has no avatar.
  vistrel::Node* bidBadgeOf(const std::string& player, int* seat) const;
  static void showBadgeWhenLabelled(vistrel::Node* badge);
  // Moves the bid badge of the own |avatar| onto the background above the
  // hand and the own plates.
  void raiseOwnBadge(vistrel::Node* avatar);
  // An empty copy of the own |avatar| and its frame above the hand, to carry
  // the own turn ring and dealer icon.
  void addOwnMarks(vistrel::Node* avatar);
  // Where |avatar|'s turn ring and dealer icon go: the own marks for the own
  // avatar, else the avatar itself.
  vistrel::Node* marksOf(vistrel::Node* avatar) const;

  // Dealer, trump and side layers.

  bool m_serverPlayed = false;  // moving a local card the server already played
  bool m_bidsIn = false;        // the round's bids were shown: no picker for it
  bool m_hintFlag = false;
  ViewControllerRef m_controller;  // null once the controller is gone
  float m_trumpCountdown = 0;
  float m_roundCountdown = 0;
  std::string m_roundText;
  vistrel::Size m_visibleSize;
  vistrel::Node* m_background = nullptr;
  vistrel::Node* m_table = nullptr;
  vistrel::Node* m_ringHolder = nullptr;
  std::map<std::string, SeatedPlayer> m_playerMap;  // player id -> avatar, seat
  std::map<int, std::string> m_floorMap;           // relative seat -> card text
  std::vector<TarsuCard*> m_handCards;
  std::vector<TarsuCard*> m_floorCards;
  std::vector<vistrel::Node*> m_bidTimerHolders;
  ::SelectCall* m_bidPicker = nullptr;
  bool m_applying = false;  // an item is being shown
};

#endif  // CLASSES_GAMEPLAYLAYER_H_
