// The guest sign-up scene.
#include "Classes/GuestLogin.h"

#include <algorithm>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/LoginScene.h"
#include "Classes/PopupSupport.h"
#include "Classes/RunningMainLayer.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sprite.h"
#include "shared/foundation/log.h"

using namespace vistrel;

namespace {

// Builds the sign-up screen when the layer is entered, then turns a typed name and a picked avatar
// into stored settings that the app controller's guest login follows. Most nodes are not kept in
// members: handlers find them again through the tags set while building, starting from the shared
// background. An avatar is saved as soon as it is picked, the name only when login is pressed. The
// progress steps follow the name box through its delegate calls.
constexpr const char* kHeavyFont = "fonts/Lato-Heavy.ttf";
constexpr const char* kMediumFont = "fonts/Lato-Medium.ttf";
constexpr const char* kStepOpen = "GuestLoginScreen/Icon.png";
constexpr const char* kStepDone = "GuestLoginScreen/Icon1.png";
constexpr const char* kBubblePicture = "GuestLoginScreen/Profile_Image_Base.png";
constexpr const char* kPointer = "GuestLoginScreen/avatar-base_arrow.png";
// Applies to the raw text in the box, so blanks at either end use up part of the 17 although login
// trims them off.
constexpr int kMaxNameLength = 17;

SettingsStore* Settings() { return SettingsStore::getInstance(); }

// Falls back to an empty sprite when the picture cannot be loaded, so callers position it and hang
// children on it without a null check.
ui::Scale9Sprite* NineSlice(const std::string& picture) {
  ui::Scale9Sprite* sprite = ui::Scale9Sprite::create(picture);
  return sprite ? sprite : ui::Scale9Sprite::create();
}

// Scales |node| by one factor for both sides so that it fills as much of
// |room| as it can without leaving it; square art stays square.
void ScaleEvenlyInto(Node* node, const Size& room) {
  const Size own = node->getContentSize();
  // A node without a size would cause a division by zero below; it keeps its present scale
  // instead.
  if (own.width <= 0 || own.height <= 0) return;
  // The smaller ratio wins: 200 x 100 art in a 50 x 50 room gives min(0.25, 0.5) = 0.25, so it is
  // drawn at 50 x 25.
  node->setScale(std::min(room.width / own.width, room.height / own.height));
}

// Writes index and path together so that both keys describe the same avatar. The index is a
// position in stockAvatars().
void StoreAvatar(int index, const std::string& path) {
  Settings()->setStringForKey("GuestAvatarKey", std::to_string(index));
  Settings()->setStringForKey("GuestAvatarImageKey", path);
  Settings()->flush();
}

}  // namespace

// The order matters beyond the grid: positions are stored in GuestAvatarKey, and kDefaultAvatar
// (2) picks guest_avatar_3.png. Moving or inserting entries changes what a saved index refers to,
// and more than nine would need a fourth grid row.
const std::vector<std::string>& GuestLogin::stockAvatars() {
  static const std::vector<std::string> avatars = {
      "AvtarImages/avatar_4.png",       "AvtarImages/guest_avatar_2.png",  "AvtarImages/guest_avatar_3.png",
      "AvtarImages/guest_avatar_4.png", "AvtarImages/guest_avatar_6.png",  "AvtarImages/guest_avatar_7.png",
      "AvtarImages/guest_avatar_8.png", "AvtarImages/guest_avatar_10.png", "AvtarImages/player_avatar.png"};
  return avatars;
}

// Blanks inside the text stay: "  Al B " has its first non-blank at 2 and its last at 5, so 4
// characters are kept, "Al B".
std::string GuestLogin::TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // Covers empty and all-blank text; substr would throw if it were given npos as its start.
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

Scene* GuestLogin::createScene() {
  Scene* scene = Scene::create();
  // If the layer cannot be made, the caller still gets a scene, but an empty one.
  if (GuestLogin* layer = create()) scene->addChild(layer);
  return scene;
}

GuestLogin* GuestLogin::create() { return createAutoreleased<GuestLogin>(); }

bool GuestLogin::init() {
  if (!Layer::init()) return false;
  // Every later position and size is a fraction of this, so it has to be known before onEnter
  // builds anything.
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void GuestLogin::onEnter() {
  Layer::onEnter();
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, "Guestlogin",
                                       "onEnter in Guest logging in");
  // Must come first: it sets m_background, which the next three calls use without a null check.
  GuestLoginLayer();
  createIconBar();
  createPlayerAvatars();
  createProfileImage();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// --- building ------------------------------------------------------------------

void GuestLogin::GuestLoginLayer() {
  ui::Scale9Sprite* background = NineSlice("HomeScreen/Background.jpg");
  background->setPosition(0.5f * m_visibleSize.width, 0.5f * m_visibleSize.height);
  // Stretched to the visible size, so fractions of w and h also serve as coordinates for the
  // background's children.
  background->setContentSize(m_visibleSize);
  addChild(background);
  m_background = background;
  const float w = m_visibleSize.width;
  const float h = m_visibleSize.height;

  ui::Scale9Sprite* boxPicture = NineSlice("GuestLoginScreen/Set-Name.png");
  const Size picture = boxPicture->getContentSize();
  boxPicture->setContentSize(Size(1.5f * picture.width, picture.height));
  ui::EditBox* box = ui::EditBox::create(Size(0.27f * w, 0.1f * h), boxPicture);
  // Anchored at its left middle, the box starts at 0.42 of the width and ends at 0.69, level with
  // the first progress step.
  box->setAnchorPoint(Vec2(0, 0.5f));
  box->setPosition(Vec2(0.42f * w, 0.8f * h));
  box->setTag(kNameBoxTag);
  box->setDelegate(this);
  box->setFont(kMediumFont, static_cast<int>(BaseFontSize(12)));
  box->setPlaceHolder("Enter Your Name");
  box->setPlaceholderFontColor(Color3B(224, 224, 224));
  box->setPlaceholderFontSize(static_cast<int>(BaseFontSize(10)));
  box->setInputFlag(ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
  box->setMaxLength(kMaxNameLength);
  box->setInputMode(ui::EditBox::InputMode::SINGLE_LINE);
  box->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
  // Prefills the name of an earlier guest login. createIconBar tests the same key, so the steps
  // start out in agreement with the box.
  const std::string nickname = Settings()->getStringForKey("GuestNickName");
  if (!nickname.empty()) box->setText(nickname.c_str());
  background->addChild(box);

  ui::Button* loginButton = ui::Button::create("GuestLoginScreen/Login_Button.png");
  loginButton->setPosition(Vec2(0.5f * w, 0.1f * h));
  // The listener is called for several touch phases; login() picks out the one that counts.
  loginButton->addTouchEventListener(
      [this](Ref* sender, ui::Widget::TouchEventType type) { login(sender, type); });
  Label* caption = Label::createWithTTF("Login", kHeavyFont, BaseFontSize(22));
  const Size face = loginButton->getContentSize();
  popups::ShrinkToFit(caption, Size(0.9f * face.width, 0.8f * face.height));
  caption->setPosition(0.5f * face.width, 0.55f * face.height);
  loginButton->addChild(caption);
  background->addChild(loginButton);

  MenuItemImage* close = MenuItemImage::create("SettingsScreen/Close_Button.png",
                                               "SettingsScreen/Close_Button_Pressed.png",
                                               [this](Ref* sender) { BackButtonClicked(sender); });
  Label* cross = Label::createWithTTF("X", kHeavyFont, BaseFontSize(14));
  cross->setPosition(0.5f * close->getContentSize().width, 0.5f * close->getContentSize().height);
  close->addChild(cross);
  close->setPosition(0.95f * w, 0.95f * h);
  Menu* closeMenu = Menu::create(close, nullptr);
  // With the menu at the origin, the item's own position reads directly as background coordinates.
  closeMenu->setPosition(Vec2(0, 0));
  // Only the back key leaves the screen.
  closeMenu->setVisible(false);
  background->addChild(closeMenu);
}

void GuestLogin::createIconBar() {
  const float w = m_visibleSize.width;
  const float h = m_visibleSize.height;
  const char* captions[3] = {"Set Name", "Set Profile", "Login"};
  for (int i = 0; i < 3; ++i) {
    Sprite* step = Sprite::create("GuestLoginScreen/Icon_base.png");
    // An empty sprite still carries the step's tag and gives caption and icon a parent.
    if (step == nullptr) step = Sprite::create();
    // The steps sit at 0.8, 0.45 and 0.1 of the height; the first is level with the name box and
    // the last with the Login button.
    step->setPosition(0.2f * w, 0.8f * h - i * 0.35f * h);
    step->setTag(kFirstStepTag + i);
    m_background->addChild(step);
    const Size base = step->getContentSize();
    Label* caption = Label::createWithTTF(captions[i], kMediumFont, BaseFontSize(14));
    caption->setOpacity(150);
    // Begins just right of the step's icon, clear of the name box and the Login button.
    caption->setAnchorPoint(Vec2(0, 0.5f));
    caption->setPosition(1.2f * base.width, 0.5f * base.height);
    step->addChild(caption);
    if (Sprite* icon = Sprite::create(kStepOpen)) {
      icon->setPosition(0.5f * base.width, 0.5f * base.height);
      // All three icons share this tag, which works because setStepDone looks for it only among
      // the children of one step.
      icon->setTag(kStepIconTag);
      step->addChild(icon);
    }
    // Three steps need two connecting lines. Each is centred 0.17 of the height below its step,
    // about the middle of the 0.35 gap.
    if (i < 2) {
      if (Sprite* line = Sprite::create("GuestLoginScreen/Line.png")) {
        line->setPosition(step->getPositionX(), step->getPositionY() - 0.17f * h);
        m_background->addChild(line);
      }
    }
  }
  // Has to follow the loop, since setStepDone finds the icons by tag. A stored name completes both
  // the name step and the login step.
  if (!Settings()->getStringForKey("GuestNickName").empty()) {
    setStepDone(kFirstStepTag, true);
    setStepDone(kFirstStepTag + 2, true);
  }
}

void GuestLogin::createPlayerAvatars() {
  const float w = m_visibleSize.width;
  const float h = m_visibleSize.height;
  ui::Scale9Sprite* panel = NineSlice("GuestLoginScreen/avatar-base.png");
  panel->setPosition(0.75f * w, 0.5f * h);
  panel->setTag(kAvatarPanelTag);
  panel->setContentSize(Size(0.3f * w, 0.45f * h));
  m_background->addChild(panel);
  const float pw = panel->getContentSize().width;
  const float ph = panel->getContentSize().height;
  if (Sprite* pointer = Sprite::create(kPointer)) {
    // The negative x puts the pointer just outside the panel's left edge, on the side of the
    // preview.
    pointer->setPosition(-0.02f * pw, 0.5f * ph);
    panel->addChild(pointer);
  }

  // Filled before createProfileImage runs, which takes its default from this list; AvtarPressed
  // checks its index against it too.
  m_avatarImages = stockAvatars();
  std::vector<MenuItem*> items;
  for (int i = 0; i < static_cast<int>(m_avatarImages.size()); ++i) {
    const std::string& path = m_avatarImages[i];
    // One picture serves both the normal and the pressed state. The index is captured by value, so
    // each item reports its own after the loop has ended.
    MenuItemImage* item =
        MenuItemImage::create(path, path, [this, i](Ref* sender) { AvtarPressed(sender, i); });
    // Fills three columns row by row: index 5 gives column 2 and row 1, placed at 0.82 of the
    // panel's width and 0.49 of its height.
    const int column = i % 3;
    const int row = i / 3;
    item->setPosition(0.18f * pw + column * 0.32f * pw, 0.17f * ph + row * 0.32f * ph);
    // Pictures may take 0.27 of the panel per side while cells are 0.32 apart, so neighbours never
    // touch.
    ScaleEvenlyInto(item, Size(0.27f * pw, 0.27f * ph));
    items.push_back(item);
  }
  Menu* grid = Menu::createWithArray(items);
  grid->setPosition(Vec2(0, 0));
  panel->addChild(grid);
  // An avatar is always chosen.
  setStepDone(kFirstStepTag + 1, true);
}

void GuestLogin::createProfileImage() {
  m_chosenAvatarImage = Settings()->getStringForKey("GuestAvatarImageKey");
  ui::Scale9Sprite* base = NineSlice("GuestLoginScreen/Profile_Image_Base.png");
  base->setPosition(0.5f * m_background->getContentSize().width,
                    0.5f * m_background->getContentSize().height);
  base->setTag(kPreviewBaseTag);
  base->setContentSize(Size(0.12f * m_visibleSize.width, 0.2f * m_visibleSize.height));
  m_background->addChild(base);
  // A stored path that cannot be drawn is replaced by the default, as on a
  // first visit.
  if (m_chosenAvatarImage.empty() || !showPreview(base, m_chosenAvatarImage)) {
    m_chosenAvatarImage = m_avatarImages[kDefaultAvatar];
    showPreview(base, m_chosenAvatarImage);
    // Saving the default matters for login as well: doGuestLogin does not call the controller
    // while GuestAvatarImageKey is empty.
    StoreAvatar(kDefaultAvatar, m_chosenAvatarImage);
  }
}

// Adds an image without removing an earlier one, so AvtarPressed takes the old one out first;
// otherwise they would pile up under the same tag.
bool GuestLogin::showPreview(Node* base, const std::string& path) {
  Sprite* image = Sprite::create(path);
  // Returns before the base is touched, which lets createProfileImage try again with the default
  // picture.
  if (image == nullptr) return false;
  const Size baseSize = base->getContentSize();
  image->setPosition(0.5f * baseSize.width, 0.5f * baseSize.height);
  ScaleEvenlyInto(image, baseSize);
  image->setTag(kPreviewImageTag);
  base->addChild(image);
  return true;
}

// Does nothing when the background, the step or its icon is missing, so the edit box callbacks
// need no checks of their own.
void GuestLogin::setStepDone(int tag, bool done) {
  Node* step = m_background ? m_background->getChildByTag(tag) : nullptr;
  auto* icon = step ? dynamic_cast<Sprite*>(step->getChildByTag(kStepIconTag)) : nullptr;
  // Only the texture is swapped; the icon keeps its place and tag for the next call.
  if (icon) icon->setTexture(done ? kStepDone : kStepOpen);
}

// --- the player's actions --------------------------------------------------------

void GuestLogin::AvtarPressed(Ref*, int index) {
  Node* base = m_background ? m_background->getChildByTag(kPreviewBaseTag) : nullptr;
  if (base == nullptr || index < 0 || index >= static_cast<int>(m_avatarImages.size())) return;
  // There may be no old image, when the last path could not be drawn.
  if (Node* old = base->getChildByTag(kPreviewImageTag)) base->removeChild(old, true);
  m_chosenAvatarImage = m_avatarImages[index];
  showPreview(base, m_chosenAvatarImage);
  StoreAvatar(index, m_chosenAvatarImage);
  GameSoundManager::getInstance()->playButtonSound();
}

void GuestLogin::login(Ref*, ui::Widget::TouchEventType type) {
  // Reacting to the end of a touch alone makes one tap log in once, not once for each phase.
  if (type != ui::Widget::TouchEventType::ENDED) return;
  GameSoundManager::getInstance()->playButtonSound();
  doGuestLogin();
}

void GuestLogin::doGuestLogin() {
  auto* box = m_background ? dynamic_cast<ui::EditBox*>(m_background->getChildByTag(kNameBoxTag)) : nullptr;
  if (box == nullptr) return;
  // A name of nothing but blanks becomes empty here and ends in the bubble below.
  const std::string name = TrimBlanks(box->getText());
  if (!name.empty()) {
    Settings()->setStringForKey("GuestLoginKey", name);
    // The value is the name of the key that holds the login, not the player's name.
    Settings()->setStringForKey("LoginKey", "GuestLoginKey");
    // The same name again, under the key that prefills the box and marks the steps on the next
    // visit.
    Settings()->setStringForKey("GuestNickName", name);
    Settings()->flush();
    if (!Settings()->getStringForKey("GuestAvatarImageKey").empty()) {
      // Without a controller the name stays stored but no login starts.
      if (AppController* controller = AppController::getDelegate()) controller->doGuestLogin();
    }
    return;
  }
  // A bubble already on show is left alone, so repeated taps do not stack more of them.
  if (m_background->getChildByTag(kEmptyNameBubbleTag)) return;
  const float w = m_visibleSize.width;
  const float h = m_visibleSize.height;
  const Size boxSize = box->getContentSize();
  ui::Scale9Sprite* bubble = NineSlice(kBubblePicture);
  // With a box 0.27 of the width, the centre lies at 0.82 and the left edge near 0.72, just clear
  // of the box's end at 0.69.
  bubble->setPosition(0.55f * w + boxSize.width, 0.8f * h);
  bubble->setContentSize(Size(0.75f * boxSize.width, 0.75f * boxSize.height));
  bubble->setTag(kEmptyNameBubbleTag);
  const Size size = bubble->getContentSize();
  if (Sprite* pointer = Sprite::create(kPointer)) {
    pointer->setPosition(-0.03f * size.width, 0.5f * size.height);
    bubble->addChild(pointer);
  }
  Label* text = Label::createWithTTF("Name can't be empty", kMediumFont, BaseFontSize(10));
  text->setPosition(0.5f * size.width, 0.5f * size.height);
  bubble->addChild(text);
  m_background->addChild(bubble);
}

// A name typed but not submitted is lost, while a picked avatar is already in the settings.
void GuestLogin::BackButtonClicked(Ref*) { Director::getInstance()->replaceScene(LoginScene::createScene()); }

void GuestLogin::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  if (event) event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) BackButtonClicked(nullptr);
}

// --- the edit box's reports ----------------------------------------------------

void GuestLogin::editBoxEditingDidBegin(ui::EditBox*) {}

void GuestLogin::editBoxEditingDidEnd(ui::EditBox* box) {
  setStepDone(kFirstStepTag + 1, true);
  vistrel::logDebug("editBox %p DidEnd !", static_cast<void*>(box));
}

// The name and login steps move together, and clearing the box sets both back to open.
void GuestLogin::editBoxTextChanged(ui::EditBox*, const std::string& text) {
  setStepDone(kFirstStepTag, !text.empty());
  setStepDone(kFirstStepTag + 2, !text.empty());
}

// The keyboard's done key only leaves a log line; logging in takes the Login button.
void GuestLogin::editBoxReturn(ui::EditBox* box) {
  vistrel::logDebug("editBox %p was returned !", static_cast<void*>(box));
}
