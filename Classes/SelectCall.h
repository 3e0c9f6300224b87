// The bid picker: one button per allowed bid over the table, with the bid countdown.
#ifndef CLASSES_SELECTCALL_H_
#define CLASSES_SELECTCALL_H_

#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

class TarsuViewController;
namespace Tarsu_Jabber {
struct TarsuHandCardsReceivedStruct;
}
namespace vistrel {
class Ref;
class Sprite;
}  // namespace vistrel

// A full-screen layer that the table layer adds with tag 300 while the
// player has to bid. It claims no touch of its own: touches off its buttons
// reach the table beneath. A tapped bid is marked, handed to the
// application controller and the picker goes 2 s later. Main thread only;
// the view controller is not owned.
class SelectCall : public vistrel::Layer {
 public:
  static constexpr int kTag = 300;
  static constexpr int kZOrder = 90;
  // Inside the picker base.
  static constexpr int kTimerBaseTag = 41;
  static constexpr int kCountdownTag = 661;
  static constexpr float kCloseAfterBidSeconds = 2.0f;

  // A new autoreleased picker, or null when its initialisation fails.
  static SelectCall* createLayer(TarsuViewController* controller);

  explicit SelectCall(TarsuViewController* controller) : m_controller(controller) {}
  ~SelectCall() override = default;
  const char* getTypeName() const override { return "SelectCall"; }
  bool init() override;
  void onEnter() override;

  // The panel and its buttons (once).
  void createCallLayer();
  // A bid button was tapped.
  void Call_bet(vistrel::Ref* sender, int bid);
  // Starts the countdown to the record's bid end; a null record does nothing.
  void DisplayTimer(const Tarsu_Jabber::TarsuHandCardsReceivedStruct* hand);
  // The countdown's tick, every second.
  void BidTimerLabel(float dt);
  // Removes the picker from its parent.
  void RemoveLayer();

  vistrel::Sprite* getPickerBase() const { return m_pickerBase; }
  float getRemaining() const { return m_remaining; }

 private:
  TarsuViewController* m_controller;
  vistrel::Size m_visibleSize;
  vistrel::Sprite* m_pickerBase = nullptr;
  float m_remaining = 0;
};

#endif  // CLASSES_SELECTCALL_H_
