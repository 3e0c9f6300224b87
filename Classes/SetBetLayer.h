// The stake picker "SELECT YOUR TABLE" over the home screen: a boot value on
// a slider over the stake levels, its prize, the rounds and "Play Now".
#ifndef CLASSES_SETBETLAYER_H_
#define CLASSES_SETBETLAYER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/TarsuJabberRecords.h"
#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"
#include "platform/engine/slider.h"
#include "platform/engine/widget.h"

namespace vistrel {
class Label;
class Ref;
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

// Modes: 0 public table, 1 trump-variation table, 3 private table. Each mode
// reads one pair of lists throughout: the private ones in mode 3, the public
// ones otherwise. Swallows every touch and key while shown; "Play Now",
// "Back", the back key and a touch ending outside the panel close it. Built
// when it enters. Main thread only.
class SetBetLayer : public vistrel::Layer {
 public:
  static constexpr int kFooterTag = 841;
  static constexpr int kPlayNowTag = 851;
  static constexpr int kBuyChipsTag = 861;
  static constexpr int kSliderTag = 831;
  static constexpr int kRoundsPlateTag = 871;
  static constexpr int kRoundsLabelTag = 881;

  // A new autoreleased picker for |mode|; null without a game-mode record.
  static SetBetLayer* createLayer(int mode);
  static SetBetLayer* create();

  ~SetBetLayer() override = default;
  const char* getTypeName() const override { return "SetBetLayer"; }
  void onEnter() override;
  void onExit() override;
  // Fails without the controller's game-mode record, which it copies.
  bool init() override;
  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  void slideBarCB(vistrel::Ref* sender, vistrel::ui::Slider::EventType type);
  void IncreaseRounds(vistrel::Ref* sender);
  void DecreaseRounds(vistrel::Ref* sender);
  void CreateTableButtonPressed(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void RemovePopUp(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void BuyChipsButtonPressed(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void PlayPublicTable();
  void PlayTrumpVariationTable();
  void PlayPrivateTable();

  int getMode() const { return m_mode; }
  int64_t getBoot() const { return m_boot; }
  int getRounds() const { return m_rounds; }
  vistrel::ui::Scale9Sprite* getPanel() const { return m_panel; }
  vistrel::Label* getBootLabel() const { return m_bootLabel; }
  vistrel::Label* getPrizeLabel() const { return m_prizeLabel; }

 private:
  // The lists and default of the mode.
  const std::string& defaultBoot() const;
  const std::vector<std::string>& bootList() const;
  const std::vector<std::string>& prizeList() const;
  void createBetPopup();
  void touchOptions();
  void createPrize();
  void createBet();
  void createFooter();
  void createSliderBar();
  void createRound();
  // "Play Now" off at opacity 100 or on at 255.
  void enablePlayNow(bool enabled);
  void close();

  vistrel::Size m_visibleSize;
  vistrel::ui::Scale9Sprite* m_panel = nullptr;
  Tarsu_Jabber::GameModeInfoStruct m_gameModes;
  vistrel::Label* m_bootLabel = nullptr;
  vistrel::Label* m_prizeLabel = nullptr;
  int64_t m_boot = 0;
  uint64_t m_sliderIndex = 0;
  int m_rounds = 1;
  int m_mode = 0;
};

#endif  // CLASSES_SETBETLAYER_H_
