// The table information popup: the table's rules text under its title.
#ifndef CLASSES_TABLEINFORMATIONLAYER_H_
#define CLASSES_TABLEINFORMATIONLAYER_H_

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

class TarsuViewController;
namespace vistrel {
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

// A full-screen layer over the table. It swallows every touch while shown,
// closes when a touch ends outside its panel and on the back key, and
// stops every key. Main thread only; the view controller is not owned.
class TableInformationLayer : public vistrel::Layer {
 public:
  // A new autoreleased popup for |controller|, or null.
  static TableInformationLayer* createLayer(TarsuViewController* controller);
  static TableInformationLayer* create();

  ~TableInformationLayer() override = default;
  const char* getTypeName() const override { return "TableInformationLayer"; }
  void onEnter() override;
  void onExit() override;
  bool init() override;
  virtual bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onTouchCancelled(vistrel::Touch* touch, vistrel::Event* event);
  virtual void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  // Builds the panel with the title and the table's information text.
  void ShowDialogBox();
  void touchOptions();

  vistrel::ui::Scale9Sprite* getPanel() const { return m_panel; }

 private:
  vistrel::ui::Scale9Sprite* m_panel = nullptr;
  vistrel::Size m_visibleSize;
  TarsuViewController* m_controller = nullptr;
};

#endif  // CLASSES_TABLEINFORMATIONLAYER_H_
