// A trump chooser: a panel with the four suits as buttons.
#ifndef CLASSES_TRUMPSELECT_H_
#define CLASSES_TRUMPSELECT_H_

#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"
#include "platform/engine/widget.h"

class TarsuViewController;
namespace vistrel {
class Ref;
}

// A full-screen layer; a suit pressed hands its trump index ("0" spades,
// "1" hearts, "2" diamonds, "3" clubs) to the application controller and
// closes the chooser. The table layer has its own picker and does not use
// it. Main thread only; the view controller is not owned.
class TrumpSelect : public vistrel::Layer {
 public:
  // A new autoreleased chooser, or null when its initialisation fails.
  static TrumpSelect* createLayer(TarsuViewController* controller);

  explicit TrumpSelect(TarsuViewController* controller) : m_controller(controller) {}
  ~TrumpSelect() override = default;
  const char* getTypeName() const override { return "TrumpSelect"; }
  bool init() override;
  void onEnter() override;

  // The panel and the four suit buttons.
  void createTrumpCards();
  // A suit button's touch; acts when the touch ends.
  void TrumpButtonPressed(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type, std::string index);

  TarsuViewController* getController() const { return m_controller; }

 private:
  vistrel::Size m_visibleSize;
  TarsuViewController* m_controller;
};

#endif  // CLASSES_TRUMPSELECT_H_
