// The scoreboard: every player's bid, tricks made and points of every round, and the totals.
#ifndef CLASSES_SCOREBOARDLAYER_H_
#define CLASSES_SCOREBOARDLAYER_H_

#include <sys/types.h>

#include <memory>

#include "Classes/TarsuJabberRecords.h"
#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"
#include "platform/engine/table_view.h"
#include "platform/engine/widget.h"

class TarsuViewController;
namespace vistrel {
class Ref;
class Touch;
namespace ui {
class Button;
class Scale9Sprite;
}  // namespace ui
}  // namespace vistrel

// A full-screen layer over the table (tag 33) on its own copy of a
// scoreboard record, freed when the board leaves the scene. Between rounds
// it counts down to the next round; the final board offers "Home" and
// "Play Again" and, when asked to, the winner popup. It swallows every
// touch and stops every key; the back key closes or leaves. Main thread
// only; the view controller is not owned.
class ScoreBoardLayer : public vistrel::Layer, public vistrel::TableViewDataSource, public vistrel::TableViewDelegate {
 public:
  static constexpr int kTag = 33;
  static constexpr int kZOrder = 300;
  // The most rounds a table has: the board has no more rows, whatever the
  // snapshot says.
  static constexpr int kMostRounds = 13;
  // Children of the background.
  static constexpr int kHeaderRowTag = 641;
  static constexpr int kTotalRowTag = 631;
  static constexpr int kCountdownTag = 651;
  // In the header row, plus the seat index.
  static constexpr int kBidPanelTag = 750;
  static constexpr int kBidCaptionTag = 800;
  static constexpr int kMadeCaptionTag = 900;
  static constexpr int kPointsCaptionTag = 1000;

  // A new autoreleased board on a copy of |record|; null for a null record
  // or when the initialisation fails.
  static ScoreBoardLayer* createLayer(const Tarsu_Jabber::ScoreBoardInfoStruct* record,
                                      TarsuViewController* controller);

  ScoreBoardLayer(const Tarsu_Jabber::ScoreBoardInfoStruct& record, TarsuViewController* controller);
  ~ScoreBoardLayer() override;
  const char* getTypeName() const override { return "ScoreBoardLayer"; }
  void onEnter() override;
  void onExit() override;
  bool init() override;
  virtual bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onTouchCancelled(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  // The rounds table's questions.
  void tableCellTouched(vistrel::TableView* table, vistrel::TableViewCell* cell) override;
  vistrel::Size tableCellSizeForIndex(vistrel::TableView* table, ssize_t idx) override;
  vistrel::TableViewCell* tableCellAtIndex(vistrel::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(vistrel::TableView* table) override;

  // Building steps, in the order onEnter runs them.
  void ShowScoreBoard();
  void createFooterBar();
  void CreateScoreTable();
  void ShowFinalScore(const Tarsu_Jabber::ScoreBoardInfoStruct* record);
  void touchOptions();

  // The close button and the back key: closes a board between rounds,
  // leaves the table from the final one.
  void BackButtonClicked(vistrel::Ref* sender);
  void onHomeButtonPressed(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void onPlayAgainButtonPressed(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  // The next-round countdown's tick, every second.
  void TimerLabel(float dt);
  // The winner sound and popup.
  void ShowWinnerDialog();

  // The board after the table's last round.
  bool isFinalBoard() const;
  vistrel::ui::Scale9Sprite* getBackground() const { return m_background; }
  vistrel::TableView* getTableView() const { return m_tableView; }
  int getSecondsToNextRound() const { return m_secondsToNextRound; }
  const Tarsu_Jabber::ScoreBoardInfoStruct* getRecord() const { return m_record.get(); }

 private:
  // True while the board is the offline table's.
  bool offline() const;
  int maxRounds() const;

  vistrel::Size m_visibleSize;
  vistrel::ui::Scale9Sprite* m_background = nullptr;
  int m_secondsToNextRound = 0;
  float m_boardWidth = 0;
  float m_rowHeight = 0;
  std::unique_ptr<Tarsu_Jabber::ScoreBoardInfoStruct> m_record;
  [[maybe_unused]] TarsuViewController* m_controller;
  vistrel::TableView* m_tableView = nullptr;
  // Read from the model copy when the board is made: the table's rounds,
  // its kind, and whether it is the offline table.
  int m_maxRounds = 0;
  int m_tableType = 0;
  bool m_offlineTable = false;
  vistrel::ui::Button* m_playAgain = nullptr;
  bool m_winnerShown = false;
};

#endif  // CLASSES_SCOREBOARDLAYER_H_
