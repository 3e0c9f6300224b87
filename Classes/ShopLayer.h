// The chips shop: a full-screen grid of eight fixed offers, for display only.
#ifndef CLASSES_SHOPLAYER_H_
#define CLASSES_SHOPLAYER_H_

#include "platform/engine/event.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace vistrel {
class Ref;
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

// Swallows every touch and key while shown; no offer acts. The back key
// closes it (its close item's menu is hidden). Built when it enters. Main
// thread only.
class ShopLayer : public vistrel::Layer {
 public:
  static constexpr int kTitleBarTag = 671;
  static constexpr int kCloseMenuTag = 681;
  static constexpr int kOfferCount = 8;

  static ShopLayer* CreateLayer();
  static ShopLayer* create();

  ~ShopLayer() override = default;
  const char* getTypeName() const override { return "ShopLayer"; }
  void onEnter() override;
  bool init() override;
  bool onTouchBegan(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchMoved(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchEnded(vistrel::Touch* touch, vistrel::Event* event);
  void onTouchCancelled(vistrel::Touch* touch, vistrel::Event* event);
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);
  void backButton(vistrel::Ref* sender);

  vistrel::ui::Scale9Sprite* getBackground() const { return m_background; }
  vistrel::ui::Scale9Sprite* getOffersPanel() const { return m_offersPanel; }

 private:
  void createShop();
  void showCloseButton();
  void showChipsButtons();
  void touchoptions();

  vistrel::Size m_visibleSize;
  vistrel::ui::Scale9Sprite* m_background = nullptr;
  vistrel::ui::Scale9Sprite* m_offersPanel = nullptr;
};

#endif  // CLASSES_SHOPLAYER_H_
