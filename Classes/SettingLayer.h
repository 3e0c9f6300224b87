// The settings screen: a fixed list of section headers and option rows in a
// vertical table view; touching an option row runs its action.
#ifndef CLASSES_SETTINGLAYER_H_
#define CLASSES_SETTINGLAYER_H_

#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/layer.h"
#include "platform/engine/table_view.h"
#include "platform/engine/widget.h"

namespace vistrel {
class EventListenerTouchOneByOne;
class Node;
}  // namespace vistrel

// Full screen; swallows every touch and key while shown; the back key
// removes it. A row's text is its identity: kind, accessory and action.
// Built when it enters. Main thread only.
class SettingLayer : public vistrel::Layer,
                     public vistrel::TableViewDataSource,
                     public vistrel::TableViewDelegate {
 public:
  static constexpr int kRowBaseTag = 691;
  static constexpr int kRowBarTag = 781;
  static constexpr int kHeaderTag = 671;
  static constexpr int kSoundOptionsTag = 1061;
  static constexpr int kAboutTag = 1062;

  // A new autoreleased screen; null when its initialisation fails.
  static SettingLayer* createSettingLayer();
  static SettingLayer* create();
  static bool isSection(const std::string& text);
  static bool isToggleButtonNeeded(const std::string& text);

  ~SettingLayer() override;
  const char* getTypeName() const override { return "SettingLayer"; }
  void onEnter() override;
  // Every way out passes here: the touch listener is given up.
  void onExit() override;
  bool init() override;
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  void tableCellTouched(vistrel::TableView* table, vistrel::TableViewCell* cell) override;
  vistrel::Size tableCellSizeForIndex(vistrel::TableView* table, ssize_t idx) override;
  vistrel::TableViewCell* tableCellAtIndex(vistrel::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(vistrel::TableView* table) override;

  // Fills the row list.
  void addAllOptions();
  void setSelected(vistrel::Node* toggle);
  void setUnSelected(vistrel::Node* toggle);

  // The row actions.
  void logout();
  void rate_us();
  void game_Tutorial();
  void sound_Options();
  void push_Notifications(vistrel::Node* cell);
  void activity_Notification_Messages(vistrel::Node* cell);
  void table_Chat_Active(vistrel::Node* cell);
  void about_game();
  void help_And_Support();
  void privacy_and_legal();
  void terms_and_conditions();
  void FbLogin(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void customer_Support() {}
  void ad_dialog_enable() {}
  void buttonPressed() {}
  void backButton(vistrel::Ref* sender);

  const std::vector<std::string>& getRows() const { return m_rows; }
  vistrel::TableView* getTableView() const { return m_tableView; }

 private:
  void releaseTouchListener();
  // The toggle of a row's cell (base, bar, toggle), or null.
  static vistrel::Node* toggleOf(vistrel::Node* cell);
  void buildFacebookRow(vistrel::Node* cell);

  vistrel::Size size;
  int m_rowCount = 0;
  int m_tableWidth = 0;
  int m_optionRowHeight = 60;
  int m_tableHeight = 0;
  int m_sectionRowHeight = 60;
  int m_sideMargin = 20;
  vistrel::TableView* m_tableView = nullptr;
  vistrel::EventListenerTouchOneByOne* m_touchListener = nullptr;

 protected:
  std::vector<std::string> m_rows;
};

#endif  // CLASSES_SETTINGLAYER_H_
