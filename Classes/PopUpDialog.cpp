// The generic modal dialog: a dimmed screen, a panel with title, message and buttons or a cross.
#include "Classes/PopUpDialog.h"

#include <algorithm>
#include <utility>

#include "Classes/GameSoundManager.h"
#include "Classes/RunningMainLayer.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"

using namespace vistrel;
using namespace vistrel::ui;

namespace {

// Builds a modal dialog, shows it on the running main layer and reports how it was closed. The
// constructors do all the work in a fixed order: initDialog() makes the dim layer and the panel,
// the button row is laid out, and createAndShowPopUp() fits the header and message around that row
// and attaches the dialog. Input is accepted last. A button, the cross, the back key or a tap
// outside the panel each lead to closeDialog(), which removes the dialog once. The callback, if
// there is one, receives a code for the way it was closed.
constexpr const char* kHeavyFont = "fonts/Lato-Heavy.ttf";
constexpr const char* kCloseButton = "SettingsScreen/Close_Button.png";
constexpr const char* kCloseButtonPressed = "SettingsScreen/Close_Button_Pressed.png";
constexpr const char* kButton1 = "HomeScreen/Button_1.png";
constexpr const char* kButton1Pressed = "HomeScreen/Button_1_Pressed.png";
constexpr const char* kButton2 = "HomeScreen/Button_2.png";
constexpr const char* kShareButton = "HomeScreen/Wedgets_Share.png";
constexpr const char* kFacebookButton = "SplashScreen/Fb.png";
// Chooses the Facebook button row in the second constructor; any other kind gets the ordinary row.
constexpr const char* kFacebookKind = "facebookPopUp";

// A nine-slice picture from the sprite-frame cache when it holds |picture|,
// else from the file.
Scale9Sprite* buttonBackground(const std::string& picture) {
  // The cache is asked first so that the frame-name factory is called only for a known frame. The
  // last fallback is a blank background, which can still be sized and carry the label.
  Scale9Sprite* background = nullptr;
  if (SpriteFrameCache::getInstance()->getSpriteFrameByName(picture) != nullptr) {
    background = Scale9Sprite::createWithSpriteFrameName(picture);
  }
  if (background == nullptr) background = Scale9Sprite::create(picture);
  if (background == nullptr) background = Scale9Sprite::create();
  return background;
}

}  // namespace

// --- factories -----------------------------------------------------------------

void PopUpDialog::createAndShowPopUpDialog(std::string title, std::string message, int tag) {
  // Nothing is deleted here, because the constructor has already handed the object to autorelease
  // and, if there is a main layer, attached it. The pointer is therefore still valid for setTag(),
  // even when nothing could be shown.
  PopUpDialog* dialog = new PopUpDialog(std::move(title), std::move(message), false);
  dialog->setTag(tag);
}

void PopUpDialog::createAndShowPopUpDialog(std::string title, std::string message, std::string positive,
                                           std::string negative, const Callback& callback, int tag,
                                           bool portrait) {
  PopUpDialog* dialog = new PopUpDialog(std::move(title), std::move(message), std::move(positive),
                                        std::move(negative), callback, portrait, "");
  dialog->setTag(tag);
}

void PopUpDialog::createAndShowPopUpDialogWithFacebookButton(std::string title, std::string message,
                                                             std::string positive, std::string negative,
                                                             const Callback& callback, int tag) {
  PopUpDialog* dialog = new PopUpDialog(std::move(title), std::move(message), std::move(positive),
                                        std::move(negative), callback, false, kFacebookKind);
  dialog->setTag(tag);
}

// --- construction --------------------------------------------------------------

PopUpDialog::PopUpDialog(std::string title, std::string message, bool large)
    : m_title(std::move(title)), m_message(std::move(message)) {
  // Without a main layer the panel and the dim layer do not exist, so none of the later steps may
  // run.
  if (!initDialog(large ? 0.9f : 0.55f)) return;
  showCrossButton();
  createAndShowPopUp();
  acceptTouchesOnPopUp();
}

PopUpDialog::PopUpDialog(std::string title, std::string message, std::string positive, std::string negative,
                         const Callback& callback, bool portrait, std::string kind)
    : m_title(std::move(title)),
      m_message(std::move(message)),
      m_isPortrait(portrait),
      m_positiveText(std::move(positive)),
      m_negativeText(std::move(negative)) {
  // Buttons need more room: on a 1000 wide landscape screen the panel is 650 wide with a button
  // and 550 without.
  if (!initDialog(m_positiveText.empty() && m_negativeText.empty() ? 0.55f : 0.65f)) return;
  // The row must be laid out before createAndShowPopUp(), which uses m_buttonRowHeight to leave
  // space for it under the message.
  if (kind == kFacebookKind) {
    showFaceBookAndNegativeButtons(callback);
  } else {
    showPositiveNegativeButtons(callback);
  }
  createAndShowPopUp();
  if (m_isPortrait) addPortraitModeLayer();
  acceptTouchesOnPopUp();
  if (m_isPortrait) setRotation(-90);
}

// Prepares the parts the other steps build on, and returns false when there is no main layer to
// show the dialog on. The dim layer is not attached to the dialog yet; createAndShowPopUp() does
// that within the same constructor run.
bool PopUpDialog::initDialog(float fraction) {
  Layer::init();
  // The main layer owns a shown dialog; an unattached one goes with the
  // frame's autoreleases.
  autorelease();
  m_hostLayer = RunningMainLayer();
  if (m_hostLayer == nullptr) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  const Size& v = m_visibleSize;
  m_panelWidth = v.width * fraction;
  m_panelHeight = v.height * fraction;
  // The dialog will be turned by 90 degrees, so the panel's width is taken from the screen's
  // height. On a 1000x600 screen with fraction 0.65 the panel is 540 wide and 600 * 0.65 * 0.8 =
  // 312 high.
  if (m_isPortrait) {
    m_panelHeight *= 0.8f;
    m_panelWidth = v.height * 0.9f;
  }
  m_messageFont = "fonts/Lato-Medium.ttf";
  m_fontSize = BaseFontSize(15);
  m_dimLayer = LayerColor::create(Color4B(0, 0, 0, 180));
  m_panel = Scale9Sprite::create(m_title.empty() ? "9loading.png" : "transparentbg.png");
  if (m_panel == nullptr) m_panel = Scale9Sprite::create();
  m_panel->setContentSize(Size(m_panelWidth, m_panelHeight));
  m_panel->setPosition(v.width / 2, v.height / 2);
  m_panel->setTag(kPanelTag);
  m_dimLayer->addChild(m_panel);
  return true;
}

PopUpDialog::~PopUpDialog() {
  // The pointer is null when initDialog() found no main layer.
  if (m_dimLayer != nullptr) m_dimLayer->removeFromParentAndCleanup(true);
}

// Adds the header and the message to the panel, then attaches the dialog to the main layer. An
// empty title or message leaves out its part.
void PopUpDialog::createAndShowPopUp() {
  const float pw = m_panelWidth;
  const float ph = m_panelHeight;
  if (!m_title.empty()) {
    // This sprite is never added to a node; it only gives the height of the close button, so that
    // the header fits around it. A 50 high button gives a 60 high header.
    Sprite* measure = Sprite::create(kCloseButton);
    const float h = 1.2f * (measure != nullptr ? measure->getContentSize().height : 0);
    Scale9Sprite* header = Scale9Sprite::create("Common/PopupHeader.png");
    if (header == nullptr) header = Scale9Sprite::create();
    header->setContentSize(Size(pw, h));
    header->setPosition(pw / 2, ph - h / 2);
    header->setTag(kHeaderAndBodyTag);
    m_panel->addChild(header);
    m_titleLabel = Label::createWithSystemFont(m_title, kHeavyFont, m_fontSize);
    m_titleLabel->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    m_titleLabel->setTextColor(Color4B(255, 255, 255, 255));
    m_titleLabel->setPosition(pw / 2, h / 2);
    header->addChild(m_titleLabel);
  }
  if (!m_message.empty()) {
    float top = ph;
    // Header and body share one tag. The lookup finds the header only because the body has not
    // been added yet; without a title it finds nothing and the body fills the panel.
    if (Node* header = m_panel->getChildByTag(kHeaderAndBodyTag)) top -= header->getContentSize().height;
    Scale9Sprite* body = Scale9Sprite::create("Common/Pop-up.png");
    if (body == nullptr) body = Scale9Sprite::create();
    body->setContentSize(Size(pw, top));
    body->setPosition(pw / 2, top / 2);
    body->setTag(kHeaderAndBodyTag);
    m_panel->addChild(body);

    float g = top;
    // The scroll area gives up the row's height plus 45 for the gaps. With a 300 high body and a
    // 60 high row, 195 remains.
    if (m_buttonRowHeight > 0) g -= m_buttonRowHeight + 5 + 40;
    m_scrollView = ScrollView::create();
    m_scrollView->setContentSize(Size(pw, g));
    m_scrollView->setDirection(ScrollView::Direction::VERTICAL);
    m_scrollView->setTag(kScrollViewTag);
    m_scrollView->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (m_buttonRowHeight > 0) {
      // Continues the example: the centre lies at 97.5 + 5 + 60 + 5 + 30 = 197.5, so the view
      // spans 100 to 295, above the separator line and 5 below the body's top.
      m_scrollView->setPosition(pw / 2, g / 2 + 5 + m_buttonRowHeight + 5 + 30);
    } else {
      m_scrollView->setPosition(pw / 2, g / 2 + 5);
    }
    m_scrollView->scrollToTop(0.1f, false);
    body->addChild(m_scrollView);

    m_messageLabel = Label::createWithSystemFont(m_message, m_messageFont, m_fontSize);
    m_messageLabel->setDimensions(0.9f * pw, 0);
    m_messageLabel->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
    m_messageLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_messageLabel->setTextColor(Color4B(255, 255, 255, 255));
    m_scrollView->addChild(m_messageLabel);

    const float labelHeight = m_messageLabel->getContentSize().height;
    // Longer text gets 20 extra, 10 above and 10 below: a 250 high label in a 195 high view gives
    // an inner height of 270. Shorter text keeps the view's height and is centred in it.
    const float inner = labelHeight > g ? labelHeight + 20 : g;
    m_scrollView->setInnerContainerSize(Size(pw, inner));
    m_messageLabel->setPosition(pw / 2, inner / 2);
    // Repeated because the inner height, and with it the top position, was only settled just
    // above.
    m_scrollView->scrollToTop(0.1f, false);
  }
  // Order 2 keeps the panel above the portrait cover, which is added with order 1.
  addChild(m_dimLayer, 2);
  m_hostLayer->addChild(this, kLocalZOrder);
}

void PopUpDialog::showCrossButton() {
  Sprite* normal = Sprite::create(kCloseButton);
  Sprite* selected = Sprite::create(kCloseButtonPressed);
  MenuItemSprite* cross =
      MenuItemSprite::create(normal, selected, [this](Ref* sender) { crossPressed(sender); });
  const Size size = cross->getContentSize();
  cross->setPosition(m_panelWidth - 0.7f * size.width, m_panelHeight - 0.6f * size.height);
  Label* x = Label::createWithTTF("X", kHeavyFont, BaseFontSize(16));
  x->setPosition(size.width / 2, size.height / 2);
  cross->addChild(x);
  Menu* menu = Menu::createWithItem(cross);
  menu->setPosition(0, 0);
  // The cross is added before the header and the body, so it needs the higher order 50 to stay
  // visible and on top of them.
  m_panel->addChild(menu, 50);
}

// Makes the dialog modal. Both listeners capture this, so they must not outlive the dialog.
void PopUpDialog::acceptTouchesOnPopUp() {
  auto* touches = EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  // Claims every touch that reaches the dim layer. Together with swallowing, this keeps taps from
  // reaching the table or menus underneath.
  touches->onTouchBegan = [](Touch*, Event*) { return true; };
  touches->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, m_dimLayer);

  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// --- button rows -----------------------------------------------------------------

MenuItem* PopUpDialog::makeButton(Node* normal, Node* selected, int tag) {
  // The tag is the only thing that tells the buttons apart later, since they share one handler.
  // The normal and selected pictures must be separate nodes, which is why callers build each one
  // anew.
  MenuItemSprite* item =
      MenuItemSprite::create(normal, selected, [this](Ref* sender) { positiveNegativePressed(sender); });
  item->setTag(tag);
  return item;
}

// Stores the callback in every case, then reports whether a row already exists. When it does, the
// callers stop there, so the old buttons stay and only the callback changes.
bool PopUpDialog::reuseButtonRow(const Callback& callback) {
  m_callback = callback;
  Node* row = m_panel->getChildByTag(kButtonRowTag);
  if (row != nullptr) row->setVisible(true);
  return row != nullptr;
}

void PopUpDialog::showPositiveNegativeButtons(const Callback& callback) {
  if (reuseButtonRow(callback)) return;
  const bool positive = !m_positiveText.empty();
  const bool negative = !m_negativeText.empty();
  std::vector<MenuItem*> items;
  if (positive && negative) {
    // The exact text "Rate Now" swaps in another pair of pictures, so changing or translating that
    // label also changes the look of both buttons.
    const bool rate = m_positiveText == "Rate Now";
    const char* positivePicture = rate ? kButton2 : kButton1;
    const char* negativePicture = rate ? kShareButton : kButton2;
    items.push_back(makeButton(getSpriteWithText(m_negativeText, negativePicture),
                               getSpriteWithText(m_negativeText, negativePicture), kNegativeTag));
    items.push_back(makeButton(getSpriteWithText(m_positiveText, positivePicture),
                               getSpriteWithText(m_positiveText, positivePicture), kPositiveTag));
  } else if (positive) {
    items.push_back(makeButton(getSpriteWithText(m_positiveText, kButton1),
                               getSpriteWithText(m_positiveText, kButton1Pressed), kPositiveTag));
  } else if (negative) {
    items.push_back(makeButton(getSpriteWithText(m_negativeText, kButton1),
                               getSpriteWithText(m_negativeText, kButton1Pressed), kNegativeTag));
  }
  // With both texts empty the list is empty too, and the layout step then only adds the cross.
  layoutButtonRow(std::move(items), Color4B(51, 0, 102, 255));
}

void PopUpDialog::showFaceBookAndNegativeButtons(const Callback& callback) {
  if (reuseButtonRow(callback)) return;
  const bool positive = !m_positiveText.empty();
  const bool negative = !m_negativeText.empty();
  std::vector<MenuItem*> items;
  if (positive && negative) {
    items.push_back(makeButton(getSpriteWithText(m_negativeText, kButton1),
                               getSpriteWithText(m_negativeText, kButton1Pressed), kNegativeTag));
    items.push_back(makeButton(getFacebookSpriteWithText(m_positiveText, kFacebookButton),
                               getFacebookSpriteWithText(m_positiveText, kFacebookButton), kPositiveTag));
  } else if (positive) {
    items.push_back(makeButton(getSpriteWithText(m_positiveText, kButton1),
                               getSpriteWithText(m_positiveText, kButton1Pressed), kPositiveTag));
  } else if (negative) {
    items.push_back(makeButton(getFacebookSpriteWithText(m_negativeText, kFacebookButton),
                               getFacebookSpriteWithText(m_negativeText, kFacebookButton), kNegativeTag));
  }
  layoutButtonRow(std::move(items), Color4B(100, 149, 237, 255));
}

// Places up to two buttons at the bottom of the panel and records the row's height for the message
// layout.
void PopUpDialog::layoutButtonRow(std::vector<MenuItem*> items, const Color4B& separator) {
  const size_t count = items.size();
  if (count > 0) {
    // Two items: negative first, so it stands on the left; the row is as
    // high as the positive item.
    Size row = items.back()->getContentSize();
    if (count == 2) row.width = items[0]->getContentSize().width + items[1]->getContentSize().width;
    Menu* menu = Menu::createWithArray(items);
    menu->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Shares the free width equally between the left edge, the buttons and the right edge: a 650
    // wide panel with two 200 wide buttons has 250 left, or about 83 for each of three gaps.
    menu->alignItemsHorizontallyWithPadding((m_panelWidth - row.width) / static_cast<float>(count + 1));
    // A 60 high row is centred at 42 and spans 12 to 72; the separator below is then placed at 90.
    menu->setPosition(m_panelWidth / 2, 0.7f * row.height);
    menu->setTag(kButtonRowTag);
    menu->setVisible(true);
    m_panel->addChild(menu, 100);
    m_buttonRowHeight = row.height;

    LayerColor* line = LayerColor::create(separator, 0.96f * m_panel->getContentSize().width, 4);
    line->setPosition(m_panelWidth / 2 - line->getContentSize().width / 2, 1.5f * row.height);
    m_panel->addChild(line, 51);
  }
  // With two buttons the user already has a choice for closing; with one or none the cross is
  // added as another way out.
  if (count < 2) showCrossButton();
}

Scale9Sprite* PopUpDialog::getSpriteWithText(std::string text, std::string picture) {
  Label* label = Label::createWithSystemFont(text, kHeavyFont, BaseFontSize(15));
  label->setAnchorPoint(Vec2(0.5f, 0.5f));
  label->setTextColor(Color4B(255, 255, 255, 255));
  Scale9Sprite* background = buttonBackground(picture);
  background->setAnchorPoint(Vec2(0.5f, 0.5f));
  const Size text_size = label->getContentSize();
  // Short texts share a minimum width of 200, so neighbouring buttons match. A 150 wide text gives
  // 200, a 190 wide one 210.
  background->setContentSize(Size(text_size.width > 180 ? text_size.width + 20 : 200, text_size.height + 25));
  label->setPosition(background->getContentSize().width / 2, background->getContentSize().height / 2);
  background->addChild(label);
  return background;
}

Scale9Sprite* PopUpDialog::getFacebookSpriteWithText(std::string text, std::string picture) {
  Label* label = Label::createWithSystemFont(text, kHeavyFont, BaseFontSize(13));
  // Anchored at its left edge, so the position set below is where the text begins. A 240 wide text
  // gets a 360 wide background and runs from 90 to 330.
  label->setAnchorPoint(Vec2(0, 0.5f));
  label->setTextColor(Color4B(255, 255, 255, 255));
  Scale9Sprite* background = buttonBackground(picture);
  background->setAnchorPoint(Vec2(0.5f, 0.5f));
  const Size t = label->getContentSize();
  if (t.width > 200) {
    background->setContentSize(Size(1.5f * t.width, 2 * t.height + 20));
  } else if (t.width > 180) {
    background->setContentSize(Size(2 * t.width, 2 * t.height));
  } else {
    background->setContentSize(Size(200, t.height + 75));
  }
  // The text starts right of the picture's logo.
  label->setPosition(0.25f * background->getContentSize().width, 0.5f * background->getContentSize().height);
  background->addChild(label);
  return background;
}

void PopUpDialog::addPortraitModeLayer() {
  // The dim layer goes clear because the cover below takes over the darkening; with both visible
  // the screen would be darkened twice. It still holds the panel and takes the touches.
  m_dimLayer->setOpacity(0);
  LayerColor* cover =
      LayerColor::create(Color4B(0, 0, 0, 180), 1.6f * m_visibleSize.height, 1.6f * m_visibleSize.width);
  cover->setPosition(0, -0.35f * cover->getContentSize().height);
  cover->setTag(kPortraitLayerTag);
  addChild(cover, 1);
  setRotation(-90);
}

// --- input ---------------------------------------------------------------------

void PopUpDialog::positiveNegativePressed(Ref* sender) {
  if (sender != nullptr && m_callback) {
    GameSoundManager::getInstance()->playButtonSound();
    const Node* item = dynamic_cast<Node*>(sender);
    const int tag = item != nullptr ? item->getTag() : Node::kInvalidTag;
    // Negative is the default, so a sender without a known tag is reported as negative.
    POPUP_CALLBACK_TYPE code = POPUP_CALLBACK_NEGATIVE;
    if (tag == kPositiveTag) code = POPUP_CALLBACK_POSITIVE;
    if (tag == kThirdTag) code = POPUP_CALLBACK_THIRD;
    // The callback may open another dialog; this one stays alive meanwhile.
    retain();
    m_callback(code);
    closeDialog();
    release();
    return;
  }
  closeDialog();
}

// Unlike the other handlers, this one closes first and calls back afterwards, so the callback
// finds the dialog already removed.
void PopUpDialog::crossPressed(Ref*) {
  // Keeps the dialog, and with it m_callback, alive until the call below has returned.
  retain();
  closeDialog();
  if (m_callback) m_callback(POPUP_CALLBACK_CROSS);
  release();
}

void PopUpDialog::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  // Done before the key is checked, so other keys are also kept from later listeners while the
  // dialog is open.
  if (event != nullptr) event->stopPropagation();
  if (code != EventKeyboard::KeyCode::KEY_BACK) return;
  retain();
  if (m_callback) m_callback(POPUP_CALLBACK_DISMISSED);
  closeDialog();
  release();
}

// A tap on the panel does nothing; one outside it dismisses the dialog.
void PopUpDialog::onTouchEnded(Touch* touch) {
  // The panel's bounding box is in the dim layer's coordinates, so the touch must be converted to
  // the same space first. This also accounts for the portrait rotation.
  const Vec2 p = m_dimLayer->convertToNodeSpace(touch->getLocation());
  Node* panel = m_dimLayer->getChildByTag(kPanelTag);
  if (dynamic_cast<Scale9Sprite*>(panel) != nullptr && panel->getBoundingBox().containsPoint(p)) {
    vistrel::logDebug("remove bg touch began... x = %f, y = %f", p.x, p.y);
    return;
  }
  const Size& size = m_dimLayer->getContentSize();
  // In portrait the rotated layer need not cover the whole screen, so there any tap off the panel
  // counts.
  if (Rect(0, 0, size.width, size.height).containsPoint(p) || m_isPortrait) {
    vistrel::logDebug("remove sprite began... x = %f, y = %f", p.x, p.y);
    retain();
    if (m_callback) m_callback(POPUP_CALLBACK_DISMISSED);
    closeDialog();
    release();
  }
}

// May be called more than once, for instance when a callback closes the dialog itself and the
// handler then does so again: m_closed and the parent check turn the later calls into no-ops.
void PopUpDialog::closeDialog() {
  // With no main layer any more nothing is removed.
  if (m_closed || RunningMainLayer() == nullptr || getParent() == nullptr) return;
  m_closed = true;
  // The handler that closes the dialog still runs on it: keep it to the
  // end of the frame.
  retain();
  autorelease();
  removeFromParentAndCleanup(true);
}

void PopUpDialog::onExit() {
  // The touch listener is bound to the dim layer and captures this, so it is removed as soon as
  // the dialog leaves the scene. The pointer is null if setup stopped early.
  if (m_dimLayer != nullptr) getEventDispatcher()->removeEventListenersForTarget(m_dimLayer, true);
  unscheduleAllCallbacks();
  Layer::onExit();
}
