// The home screen: the profile strip, the chips, the shop and small buttons,
// and the list of game modes from which every game starts.
#ifndef CLASSES_MAINSCENE_H_
#define CLASSES_MAINSCENE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"
#include "platform/engine/table_view.h"
#include "platform/engine/widget.h"

class AppController;
namespace vistrel {
class Ref;
class Scene;
class Touch;
namespace ui {
class Button;
class Scale9Sprite;
}  // namespace ui
}  // namespace vistrel

// Built when it enters (once per instance: a new home screen is a new
// instance). On entry it plays the music, dispatches "ShowMainScene" with
// itself as user data and shows the session state. Main thread only.
class MainScene : public vistrel::Layer,
                  public vistrel::TableViewDataSource,
                  public vistrel::TableViewDelegate {
 public:
  static constexpr int kInfoButtonTag = 261;
  static constexpr int kChipsStripTag = 461;
  static constexpr int kChipsLabelTag = 471;
  static constexpr int kPictureBaseTag = 991;
  static constexpr int kPictureTag = 5;
  static constexpr int kNameLabelTag = 401;
  static constexpr int kBarBaseTag = 441;
  static constexpr int kBarFillTag = 451;
  static constexpr int kPlayNowTag = 87;
  static constexpr int kPlayVariationTag = 88;
  static constexpr int kPlayOfflineTag = 89;
  static constexpr int kQuitPopupZ = 95;

  // A new scene holding one home screen layer.
  static vistrel::Scene* createScene();
  static MainScene* create();
  // Points the controller's calls into a running home screen (its chips,
  // level bar, info button and quick join) and its shop at the real screens,
  // where they are still unset.
  static void InstallControllerHooks(AppController* controller);
  // The status text for a session state ("" leaves the status dialog as it is).
  static std::string SessionStateText(int state, bool networkAvailable);

  ~MainScene() override = default;
  const char* getTypeName() const override { return "MainScene"; }
  void onEnter() override;
  bool init() override;
  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  // Consumes every key; the back key opens the quit popup.
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  // The game-mode list: three cells of the cell size.
  vistrel::TableViewCell* tableCellAtIndex(vistrel::TableView* table, ssize_t index) override;
  ssize_t numberOfCellsInTableView(vistrel::TableView* table) override;
  void tableCellTouched(vistrel::TableView* table, vistrel::TableViewCell* cell) override;
  vistrel::Size tableCellSizeForIndex(vistrel::TableView* table, ssize_t index) override;

  // The controller's calls while the screen runs.
  void setChips(int64_t chips) { m_chips = chips; }
  int64_t getChips() const { return m_chips; }
  void UpdateChips();
  void UpdateLevelProgressBar();
  void ShowInfoBtn();

  // Quick joins: a seat without a chosen stake.
  void PlayPublicTable();
  void PlayTrumpVariationTable();

  // The game-mode rule, by the sender's tag; |mode| is not read.
  void buttonPressed(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type, const std::string& mode);
  void BuyChipsButtonPressed(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void InfoBtnClicked(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void handleRateUs(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void SettingsButtonClicked(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void UserProfileButtonPressed(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  // Completes a Facebook profile strip once the name is known.
  void GetMyInfo(float delta);

  // Offered to other screens; nothing on the home screen calls them.
  void ShowLeaderBoard(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void ShowExitPopup();
  void SetMyInfo();
  void createBetPopup(int mode);
  void ReloadVector();
  void createShareButton();
  void createBestDealButton();

  const std::vector<std::string>& getModeNames() const { return m_modeNames; }
  vistrel::ui::Button* getProfileButton() const { return m_profileButton; }
  vistrel::TableView* getModeList() const { return m_modeList; }
  vistrel::ui::Scale9Sprite* getBackground() const { return m_background; }

 private:
  void GameLayer();
  void SmallIcons();
  void FillGameModesArray();
  void createProfilePicButton();
  void createChipsButton();
  void createScrollIcons();
  // The picture base (tag 991) with |picture| clipped by the mask.
  void addPictureBase(vistrel::Node* picture);
  // |name| shortened to the profile strip's name width.
  std::string fittedName(const std::string& name) const;
  // Keeps a mode button's name in the room right of its icon: when the widest
  // mode name |widest| needs more room, the button widens (its left edge stays)
  // and its name is centred in that room, so that all three stay alike.
  static void fitBeside(vistrel::Node* name, const vistrel::Node* icon, vistrel::ui::Button* button, float widest);
  void decorateCell(int index, vistrel::ui::Button* button, vistrel::Node* icon);
  static void fitIcon(const vistrel::ui::Button* button, vistrel::Node* icon, float reach, float rise);

  vistrel::Size m_visibleSize;
  int64_t m_chips = 0;
  vistrel::ui::Scale9Sprite* m_background = nullptr;
  vistrel::Size m_cellSize;
  std::vector<std::string> m_modeNames;
  vistrel::ui::Button* m_profileButton = nullptr;
  float m_touchHeight = 0;
  vistrel::TableView* m_modeList = nullptr;
};

#endif  // CLASSES_MAINSCENE_H_
