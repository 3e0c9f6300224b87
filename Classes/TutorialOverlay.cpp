// The paged picture tutorial.
#include "Classes/TutorialOverlay.h"

#include <cstring>

#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/image.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture2d.h"

using namespace vistrel;

namespace {

// A sprite of the picture in |bytes|; null when they do not decode.
Sprite* Decoded(const std::vector<char>* bytes) {
  // Null and empty bytes are treated alike, so a page's or a button's pointer can be passed in
  // unchecked.
  if (bytes == nullptr || bytes->empty()) return nullptr;
  auto* image = new Image();
  Sprite* sprite = nullptr;
  if (image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes->data()),
                               static_cast<ssize_t>(bytes->size()))) {
    auto* texture = new Texture2D();
    if (texture->initWithImage(image)) sprite = Sprite::createWithTexture(texture);
    // Gives up the reference that new created; from here the sprite, if one was made, is what
    // keeps the texture alive.
    texture->release();
  }
  image->release();
  return sprite;
}

// A sprite of the image |name|, or of |fallback| when it does not load, or empty.
Sprite* Named(const std::string& name, const char* fallback) {
  Sprite* sprite = name.empty() ? nullptr : Sprite::create(name);
  if (sprite == nullptr) sprite = Sprite::create(fallback);
  // The empty sprite is the last resort, so that buttonSprites can set the opacity on the result
  // without a null check.
  return sprite != nullptr ? sprite : Sprite::create();
}

}  // namespace

TutorialOverlay* TutorialOverlay::createTutorialLayer() { return create(); }

TutorialOverlay* TutorialOverlay::create() { return createAutoreleased<TutorialOverlay>(); }

// Covers a layer destroyed while it still holds a listener; after onExit the pointer is already
// null and this does nothing.
TutorialOverlay::~TutorialOverlay() { releaseTouchListener(); }

bool TutorialOverlay::init() {
  if (!Layer::init()) return false;
  size = Director::getInstance()->getVisibleSize();
  m_pages.reset();
  m_nextImage.clear();
  m_exitImage.clear();
  return true;
}

void TutorialOverlay::setTutHelper(const std::vector<std::string>& urls) {
  m_pages = std::make_unique<TutorialHelper>(urls);
  // The pages have only just asked for their pictures, so those answered on the spot stay and the
  // others are dropped with their requests. This also fixes the page count that the next button
  // compares with.
  m_pages->dropPagesWithoutPictures();
}

void TutorialOverlay::setTutHelper(const TutorialHelper* pages) {
  // A null argument leaves the current page set in place instead of clearing it.
  if (pages == nullptr) return;
  // The copy is complete before the old set is deleted, so the overlay's own page set may be
  // passed in.
  m_pages = std::make_unique<TutorialHelper>(pages);
  m_pages->dropPagesWithoutPictures();
}

void TutorialOverlay::setBtnImgs(const std::string& nextImage, const std::string& exitImage) {
  m_nextImage = nextImage;
  m_exitImage = exitImage;
}

void TutorialOverlay::setBtnImgs(const unsigned char* nextBytes, const unsigned char* exitBytes) {
  if (m_pages == nullptr || nextBytes == nullptr || exitBytes == nullptr) return;
  const char* next = reinterpret_cast<const char*>(nextBytes);
  const char* exit = reinterpret_cast<const char*>(exitBytes);
  m_pages->setButtonPictures(std::vector<char>(next, next + std::strlen(next)),
                             std::vector<char>(exit, exit + std::strlen(exit)));
}

void TutorialOverlay::releaseTouchListener() {
  if (m_touchListener == nullptr) return;
  // Unregistering comes before the release, while the pointer surely still names a live listener.
  // Nulling it afterwards lets onEnter, onExit and the destructor all call this without releasing
  // twice.
  getEventDispatcher()->removeEventListener(m_touchListener);
  m_touchListener->release();
  m_touchListener = nullptr;
}

void TutorialOverlay::buttonSprites(Node** next, Node** nextPressed, Node** exit, Node** exitPressed) {
  *next = *nextPressed = *exit = *exitPressed = nullptr;
  // Picture bytes win over image names, but only as a full set. Each button needs two separate
  // sprites, as a node has one parent, and a single failed decode sends both buttons to the names
  // below.
  if (m_pages != nullptr && m_pages->getNextButton() != nullptr && m_pages->getExitButton() != nullptr) {
    Sprite* n = Decoded(m_pages->getNextButton());
    Sprite* np = Decoded(m_pages->getNextButton());
    Sprite* e = Decoded(m_pages->getExitButton());
    Sprite* ep = Decoded(m_pages->getExitButton());
    if (n != nullptr && np != nullptr && e != nullptr && ep != nullptr) {
      *next = n;
      *nextPressed = np;
      *exit = e;
      *exitPressed = ep;
    }
  }
  // One pointer answers for all four, since they were assigned together or not at all.
  if (*next == nullptr) {
    const bool named = !m_nextImage.empty() && !m_exitImage.empty();
    *next = Named(named ? m_nextImage : kDefaultNext, kDefaultNext);
    *nextPressed = Named(named ? m_nextImage : kDefaultNext, kDefaultNext);
    *exit = Named(named ? m_exitImage : kDefaultExit, kDefaultExit);
    *exitPressed = Named(named ? m_exitImage : kDefaultExit, kDefaultExit);
  }
  (*nextPressed)->setOpacity(100);
  (*exitPressed)->setOpacity(100);
}

void TutorialOverlay::onEnter() {
  Layer::onEnter();
  // Lets go of a listener left from an earlier entry before the pointer is overwritten and its
  // reference lost.
  releaseTouchListener();
  m_touchListener = EventListenerTouchOneByOne::create();
  m_touchListener->setSwallowTouches(true);
  // Claiming the touch is what makes swallowing take effect. The menu is drawn above this layer
  // and so is offered the touch first, which keeps the buttons working.
  m_touchListener->onTouchBegan = [](Touch*, Event*) { return true; };
  m_touchListener->retain();
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
  // A later entry keeps the shade already built, but the listener above is made anew because
  // onExit released the old one.
  if (getChildByName("ShadedOverlay") != nullptr) return;

  LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 160), size.width, size.height);
  Node* next = nullptr;
  Node* nextPressed = nullptr;
  Node* exit = nullptr;
  Node* exitPressed = nullptr;
  buttonSprites(&next, &nextPressed, &exit, &exitPressed);
  MenuItemSprite* nextItem = MenuItemSprite::create(next, nextPressed, [this](Ref* sender) { OnButtonOnePressed(sender); });
  nextItem->setName("NxtBtn");
  MenuItemSprite* exitItem = MenuItemSprite::create(exit, exitPressed, [this](Ref* sender) { OnButtonTwoPressed(sender); });
  exitItem->setName("ExitBtn");
  Menu* menu = Menu::create(nextItem, exitItem);
  menu->alignItemsHorizontallyWithPadding(0.1f * size.width);
  menu->setAnchorPoint(Vec2(0.5f, 0.5f));
  menu->setPosition(0.5f * size.width, 0.1f * size.height);
  menu->setName("ButtonMenuBar");
  shade->addChild(menu, 1000);

  // Must precede nextBGLayer, which reads the counter and then advances it.
  m_pageCounter = 0;
  Sprite* page = nextBGLayer();
  page->setName("CurrentBG");
  // 800 stays under the menu's 1000, so a large picture does not cover the buttons.
  shade->addChild(page, 800);
  shade->setName("ShadedOverlay");
  addChild(shade, 500);
}

Sprite* TutorialOverlay::nextBGLayer() {
  if (m_pages == nullptr || m_pageCounter >= static_cast<int>(m_pages->pages().size())) return Sprite::create();
  Sprite* page = Decoded(m_pages->pages()[static_cast<size_t>(m_pageCounter)]->getBytes());
  // Advances before the decode result is checked, so a picture that does not decode shows once as
  // an empty sprite and does not hold the tutorial on that page.
  ++m_pageCounter;
  if (page == nullptr) return Sprite::create();
  page->setAnchorPoint(Vec2(0.5f, 0.5f));
  page->setPosition(size.width / 2, size.height / 2);
  return page;
}

void TutorialOverlay::OnButtonOnePressed(Ref*) {
  Node* shade = getChildByName("ShadedOverlay");
  if (shade == nullptr || m_pages == nullptr) return;
  // The counter is the index of the next page. With three pages it is 1 after onEnter; presses at
  // 1 and 2 turn the page, and the press at 3 falls through and closes the overlay.
  if (m_pageCounter < static_cast<int>(m_pages->pages().size())) {
    if (Node* current = shade->getChildByName("CurrentBG")) shade->removeChild(current, true);
    Sprite* page = nextBGLayer();
    page->setName("CurrentBG");
    shade->addChild(page, 800);
    return;
  }
  // Leaving the scene runs onExit, which drops the listener and the pages, and may destroy this
  // layer, so nothing follows.
  removeFromParentAndCleanup(true);
}

void TutorialOverlay::OnButtonTwoPressed(Ref*) { closeTutorial(); }

void TutorialOverlay::closeTutorial() { removeFromParentAndCleanup(true); }

void TutorialOverlay::onExit() {
  Layer::onExit();
  m_pageCounter = 0;
  releaseTouchListener();
  m_pages.reset();
}
