// The daily bonus popup: the service's message and a scrolling row of day tiles.
#ifndef CLASSES_DAILYBONUSLAYER_H_
#define CLASSES_DAILYBONUSLAYER_H_

#include <memory>

#include "Classes/TarsuJabberRecords.h"
#include "platform/engine/event.h"
#include "platform/engine/layer.h"

namespace vistrel {
class Touch;
namespace ui {
class Scale9Sprite;
class ScrollView;
}  // namespace ui
}  // namespace vistrel

// Shows its own copy of a daily bonus record, taken at creation: the
// controller's record may be replaced or freed while the popup is up. Closed by its cross, a touch ending outside
// the panel or the back key; no key passes. Main thread only.
class DailyBonusLayer : public vistrel::Layer {
 public:
  static constexpr int kCloseMenuTag = 47;
  static constexpr int kCaptionPlateTag = 411;

  // A new autoreleased popup over |info|; nothing is built before it enters.
  static DailyBonusLayer* createDailyBonusDialog(const Tarsu_Jabber::DailyBonusStruct* info);

  explicit DailyBonusLayer(const Tarsu_Jabber::DailyBonusStruct* info)
      : m_bonusInfo(info != nullptr ? std::make_unique<Tarsu_Jabber::DailyBonusStruct>(*info) : nullptr) {}
  ~DailyBonusLayer() override;
  const char* getTypeName() const override { return "DailyBonusLayer"; }
  void onEnter() override;
  // Drops the popup's own listeners and schedules.
  void onExit() override;
  bool init() override;
  // Consumes every key; the back key closes the popup.
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);
  // The cross: closes the popup.
  void xCrossCB();

 private:
  void build();
  void addTiles(vistrel::ui::ScrollView* strip, float panelWidth, float panelHeight);

  vistrel::ui::Scale9Sprite* m_panel = nullptr;
  std::unique_ptr<Tarsu_Jabber::DailyBonusStruct> m_bonusInfo;
};

#endif  // CLASSES_DAILYBONUSLAYER_H_
