// The launch splash.
#include "Classes/ShowSplash.h"

#include <algorithm>

#include "Classes/AppController.h"
#include "platform/engine/director.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/scene.h"

namespace {
constexpr float kChoiceSeconds = 2.0f;
}  // namespace

vistrel::Scene* ShowSplash::showSplash() {
  vistrel::Scene* scene = vistrel::Scene::create();
  scene->addChild(create());
  return scene;
}

ShowSplash* ShowSplash::create() { return vistrel::createAutoreleased<ShowSplash>(); }

bool ShowSplash::init() {
  const vistrel::Size visible = vistrel::Director::getInstance()->getVisibleSize();
  if (!initWithColor(vistrel::Color4B(0, 0, 0, 76), visible.width, visible.height)) return false;
  if (vistrel::ui::Scale9Sprite* picture = vistrel::ui::Scale9Sprite::create("Splash.png")) {
    const vistrel::Size size = picture->getContentSize();
    picture->setPosition(visible.width / 2, visible.height / 2);
    // One scale for both sides, enough to fill the visible size: the picture
    // keeps its shape on any screen and its edges may run off two sides.
    if (size.width > 0 && size.height > 0) {
      picture->setScale(std::max(visible.width / size.width, visible.height / size.height));
    }
    addChild(picture);
  }
  schedule(&ShowSplash::showStartingScene, kChoiceSeconds);
  return true;
}

void ShowSplash::showStartingScene(float) {
  // The choice replaces this scene; the layer must not choose twice.
  unscheduleAllCallbacks();
  if (AppController* controller = AppController::getDelegate()) controller->showStartingScene();
}
