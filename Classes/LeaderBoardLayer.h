// The leaderboard popup: one row per player with rank, picture, name,
// chips, level and an online dot.
#ifndef CLASSES_LEADERBOARDLAYER_H_
#define CLASSES_LEADERBOARDLAYER_H_

#include "Classes/TarsuJabberRecords.h"
#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"
#include "platform/engine/table_view.h"

namespace vistrel {
class Ref;
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

// Keeps its own copy of the record, so the controller may replace its
// record while the popup is shown. Swallows every touch and key; the back
// key closes it (its close item's menu is hidden). Built when it enters.
// Main thread only.
class LeaderBoardLayer : public vistrel::Layer,
                         public vistrel::TableViewDataSource,
                         public vistrel::TableViewDelegate {
 public:
  static constexpr int kBackgroundTag = 25;

  // A new autoreleased popup on a copy of |record| (null: no rows).
  static LeaderBoardLayer* CreateLayer(const Tarsu_Jabber::LeaderBoardInfoStruct* record);

  explicit LeaderBoardLayer(const Tarsu_Jabber::LeaderBoardInfoStruct* record);
  ~LeaderBoardLayer() override = default;
  const char* getTypeName() const override { return "LeaderBoardLayer"; }
  void onEnter() override;
  bool init() override;
  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchCancelled(vistrel::Touch* touch, vistrel::Event* event);
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  vistrel::TableViewCell* tableCellAtIndex(vistrel::TableView* table, ssize_t index) override;
  ssize_t numberOfCellsInTableView(vistrel::TableView* table) override;
  void tableCellTouched(vistrel::TableView* table, vistrel::TableViewCell* cell) override;
  vistrel::Size tableCellSizeForIndex(vistrel::TableView* table, ssize_t index) override;

  void BackButtonClicked(vistrel::Ref* sender);
  // Removes the popup's background (tag 25).
  void goBack();
  // 0.9 W by 0.1 H; keeps nothing.
  vistrel::Size initializeTabelCellSize() const;

  vistrel::TableView* getList() const { return m_list; }
  vistrel::ui::Scale9Sprite* getListPanel() const { return m_listPanel; }
  const vistrel::Size& getCellSize() const { return m_cellSize; }

 private:
  void labels();
  void touchOptions();

  Tarsu_Jabber::LeaderBoardInfoStruct m_record;
  vistrel::Size m_visibleSize;
  vistrel::Size m_cellSize;
  vistrel::ui::Scale9Sprite* m_listPanel = nullptr;
  vistrel::TableView* m_list = nullptr;
};

#endif  // CLASSES_LEADERBOARDLAYER_H_
