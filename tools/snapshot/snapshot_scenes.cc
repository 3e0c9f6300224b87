// Named scenes and their pictures.
#include "tools/snapshot/snapshot_scenes.h"

#include <cmath>
#include <map>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace fenn_snapshot {

namespace {

using namespace vistrel;

// Keeps named scenes and named programs in two maps and turns a scene into a picture.
// snapshotScene finds the scene, checks the options, starts a fresh engine, loads the asset pack,
// builds and runs the scene, and then has drawRunningScene render whatever the director is
// running. The pack must be loaded before a builder runs, because builders fetch card frames by
// name from the sheet. Both maps are function-local statics without a lock of their own, filled
// through the register functions and read through the find and list functions; the scene map
// starts with two built-in entries.
std::map<std::string, SceneInfo>& registry();

constexpr const char* kMedium = "fonts/Lato-Medium.ttf";
constexpr const char* kHeavy = "fonts/Lato-Heavy.ttf";

// Order 50 keeps captions above the gallery's other nodes, which take the default or at most 12.
// The position is in the parent's coordinates.
Label* caption(Node* parent, const std::string& text, float x, float y) {
  Label* label = Label::createWithTTF(text, kMedium, 13);
  label->setTextColor(Color4B(240, 240, 240, 255));
  label->setPosition(x, y);
  parent->addChild(label, 50);
  return label;
}

// Every node kind on one screen, each with a caption.
Scene* buildGallery() {
  Scene* scene = Scene::create();
  Layer* layer = LayerGradient::create(Color4B(30, 40, 70, 255), Color4B(10, 12, 20, 255));
  scene->addChild(layer);
  // Positions are fractions of the visible size, so the layout follows the design resolution: at
  // 960 by 640 the first sprite sits at (96, 537.6). Fixed sizes such as 150 by 80 do not follow
  // it.
  const Size size = Director::getInstance()->getVisibleSize();
  const float w = size.width, h = size.height;

  // Row 1: sprites.
  Sprite* plain = Sprite::create("HomeScreen/Game_Button.png");
  plain->setScale(0.8f);
  plain->setPosition(0.1f * w, 0.84f * h);
  layer->addChild(plain);
  caption(layer, "Sprite", 0.1f * w, 0.73f * h);

  Sprite* turned = Sprite::create("HomeScreen/Game_Button.png");
  turned->setPosition(0.3f * w, 0.84f * h);
  turned->setRotation(-20);
  turned->setScale(0.8f);
  turned->setColor(Color3B(255, 160, 160));
  turned->setFlippedX(true);
  layer->addChild(turned);
  caption(layer, "rotated, tinted, flipped", 0.3f * w, 0.73f * h);

  // Looked up by name in the frame cache, so the card sheet must be loaded first; useAssetPack
  // does that.
  Sprite* card = Sprite::createWithSpriteFrameName("Heart_5.png");  // stored rotated
  card->setPosition(0.48f * w, 0.84f * h);
  layer->addChild(card);
  Sprite* king = Sprite::createWithSpriteFrameName("Spade_13.png");
  king->setPosition(0.56f * w, 0.84f * h);
  king->setOpacity(160);
  layer->addChild(king);
  caption(layer, "atlas frames", 0.52f * w, 0.73f * h);

  // A card stretched: corners and rank kept, the middle drawn wide.
  ui::Scale9Sprite* panel = ui::Scale9Sprite::createWithSpriteFrameName("Heart_5.png", Rect(22, 34, 36, 44));
  panel->setContentSize(Size(220, 100));
  panel->setPosition(0.8f * w, 0.84f * h);
  layer->addChild(panel);
  caption(layer, "Scale9Sprite", 0.8f * w, 0.73f * h);

  // Row 2: layers and labels.
  LayerColor* translucent = LayerColor::create(Color4B(255, 200, 0, 120), 150, 80);
  translucent->setPosition(0.03f * w, 0.47f * h);
  layer->addChild(translucent);
  // A layer is placed by its lower left corner, so half its width of 150 is added to centre the
  // caption: 28.8 + 75 = 103.8 for a width of 960.
  caption(layer, "LayerColor, alpha", 0.03f * w + 75, 0.44f * h);

  LayerGradient* gradient = LayerGradient::create(Color4B(200, 30, 60, 255), Color4B(40, 30, 200, 255), Vec2(1, 0));
  gradient->setContentSize(Size(150, 80));
  gradient->setPosition(0.22f * w, 0.47f * h);
  layer->addChild(gradient);
  caption(layer, "LayerGradient", 0.22f * w + 75, 0.44f * h);

  Label* heavy = Label::createWithTTF("Play Now", kHeavy, 30);
  heavy->setPosition(0.55f * w, 0.6f * h);
  heavy->setTextColor(Color4B(255, 220, 90, 255));
  layer->addChild(heavy);
  Label* wrapped = Label::createWithTTF("Labels wrap at blanks and align in their box", kMedium, 16,
                                        Size(220, 0), TextHAlignment::CENTER);
  wrapped->setPosition(0.55f * w, 0.5f * h);
  layer->addChild(wrapped);
  caption(layer, "Label", 0.55f * w, 0.44f * h);

  Label* system = Label::createWithSystemFont("System font\nsecond line", "Arial", 16);
  system->setHorizontalAlignment(TextHAlignment::RIGHT);
  system->setPosition(0.85f * w, 0.55f * h);
  layer->addChild(system);
  caption(layer, "system font", 0.85f * w, 0.44f * h);

  // Row 3: menu, button, clipping, timer.
  MenuItemImage* play = MenuItemImage::create("HomeScreen/Button_1.png", "HomeScreen/Button_1_Pressed.png");
  play->setScale(0.6f);
  MenuItemLabel* text = MenuItemLabel::create(Label::createWithTTF("Label item", kMedium, 18));
  Menu* menu = Menu::create(play, text, nullptr);
  menu->alignItemsHorizontallyWithPadding(12);
  menu->setPosition(0.15f * w, 0.2f * h);
  layer->addChild(menu);
  caption(layer, "Menu", 0.15f * w, 0.1f * h);

  ui::Button* button =
      ui::Button::create("Card_background.png", "", "", ui::Widget::TextureResType::PLIST);
  button->setScale9Enabled(true);
  button->setContentSize(Size(170, 60));
  button->setTitleText("Button");
  button->setTitleFontName(kHeavy);
  button->setTitleFontSize(22);
  button->setTitleColor(Color3B(255, 255, 255));
  button->setPosition(Vec2(0.42f * w, 0.2f * h));
  layer->addChild(button);
  caption(layer, "ui::Button", 0.42f * w, 0.1f * h);

  Sprite* frame = Sprite::create("HomeScreen/Profile_Pic_Base.png");
  frame->setPosition(0.62f * w, 0.2f * h);
  layer->addChild(frame, 0, 991);
  ClippingNode* clip = ClippingNode::create(Sprite::create("HomeScreen/Profile_Pic_Base_Mask.png"));
  clip->setAlphaThreshold(0.5f);
  clip->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
  Sprite* avatar = Sprite::create("AvtarImages/guest_avatar_3.png");
  avatar->setScale(1.2f);
  clip->addChild(avatar);
  frame->addChild(clip);
  caption(layer, "ClippingNode", 0.62f * w, 0.1f * h);

  ProgressTimer* timer = ProgressTimer::create(Sprite::create("GameScreen/Timer.png"));
  timer->setType(ProgressTimer::Type::RADIAL);
  timer->setPercentage(33);
  timer->setPosition(0.82f * w, 0.2f * h);
  layer->addChild(timer, 12, 51);
  // Runs from the 33 set above to 100 in 3 seconds, so the picture depends on the instant: after
  // 1.5 seconds it stands near 33 + 67 / 2 = 66.5.
  timer->runAction(ProgressTo::create(3, 100));
  caption(layer, "ProgressTimer", 0.82f * w, 0.1f * h);

  Sprite* mover = Sprite::createWithSpriteFrameName("Card_background.png");
  mover->setScale(0.5f);
  mover->setPosition(0.93f * w, 0.3f * h);
  layer->addChild(mover);
  // A turn takes 2 seconds and repeats: after 1.5 seconds the card stands near 270 degrees, after
  // 2 about where it started.
  mover->runAction(RepeatForever::create(RotateBy::create(2, 360)));
  return scene;
}

// A fanned hand of thirteen cards, three trick cards and three backs.
Scene* buildCards() {
  Scene* scene = Scene::create();
  const Size size = Director::getInstance()->getVisibleSize();
  const float w = size.width, h = size.height;
  Layer* layer = LayerGradient::create(Color4B(20, 110, 60, 255), Color4B(5, 60, 30, 255));
  scene->addChild(layer);
  const char* hand[13] = {"Club_1.png",   "Club_7.png",    "Club_12.png",   "Diamond_3.png", "Diamond_10.png",
                          "Diamond_13.png", "Heart_2.png",  "Heart_5.png",   "Heart_11.png",  "Spade_1.png",
                          "Spade_4.png",  "Spade_9.png",   "Spade_13.png"};
  // The cards turn about a point below the screen, 5 degrees apart.
  const Vec2 pivot(w / 2, -0.9f * h);
  // The radius exceeds the pivot's depth by 0.2 h, which is the height of the middle card: for h =
  // 640, -576 + 704 = 128. The outer cards, at 30 degrees, drop to about 34.
  const float radius = 1.1f * h;
  for (int i = 0; i < 13; ++i) {
    const float degrees = (i - 6) * 5.0f;
    const float rad = degrees * 3.14159265f / 180;
    Sprite* card = Sprite::createWithSpriteFrameName(hand[i]);
    card->setScale(1.2f);
    card->setRotation(degrees);
    card->setPosition(pivot.x + radius * std::sin(rad), pivot.y + radius * std::cos(rad));
    // The order i lays each card over its left neighbour.
    layer->addChild(card, i);
  }
  const char* trick[3] = {"Heart_13.png", "Heart_1.png", "Spade_2.png"};
  const Vec2 spots[3] = {Vec2(w / 2 - 70, h * 0.58f), Vec2(w / 2, h * 0.66f), Vec2(w / 2 + 70, h * 0.58f)};
  for (int i = 0; i < 3; ++i) {
    Sprite* card = Sprite::createWithSpriteFrameName(trick[i]);
    card->setPosition(spots[i]);
    card->setRotation((i - 1) * 12.0f);
    layer->addChild(card);
  }
  const Vec2 seats[3] = {Vec2(0.08f * w, 0.6f * h), Vec2(w / 2, 0.92f * h), Vec2(0.92f * w, 0.6f * h)};
  for (int i = 0; i < 3; ++i) {
    Sprite* back = Sprite::createWithSpriteFrameName("Card_background.png");
    back->setScale(0.7f);
    back->setPosition(seats[i]);
    back->setRotation(i == 1 ? 0 : 90);
    layer->addChild(back);
  }
  return scene;
}

// A red frame with the tag in white.
void markTags(Node* node, Node* overlay) {
  // Children come before the tag check, so tagged nodes under an untagged parent are still marked.
  for (Node* child : node->getChildren()) markTags(child, overlay);
  if (node->getTag() == Node::kInvalidTag) return;
  const Vec2 at = node->convertToWorldSpaceAR(Vec2());
  Label* label = Label::createWithTTF(std::to_string(node->getTag()), kHeavy, 11);
  label->setTextColor(Color4B(255, 255, 255, 255));
  LayerColor* back = LayerColor::create(Color4B(200, 0, 0, 200), label->getContentSize().width + 4,
                                        label->getContentSize().height);
  // The overlay has no offset of its own, so world coordinates serve as positions; subtracting
  // half the size centres the box on the node's anchor point.
  back->setPosition(at.x - back->getContentSize().width / 2, at.y - back->getContentSize().height / 2);
  label->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
  back->addChild(label);
  overlay->addChild(back);
}

// Built on the first call, so a scene may be registered from another file's static initialiser
// whatever the order of initialisation.
std::map<std::string, SceneInfo>& registry() {
  static std::map<std::string, SceneInfo> scenes = {
      {"gallery", {"gallery", "every node kind of the engine", buildGallery, {}}},
      {"cards", {"cards", "a fanned hand, a trick and the other players' backs", buildCards, {}}},
  };
  return scenes;
}

}  // namespace

void registerScene(const SceneInfo& info) { registry()[info.name] = info; }

std::vector<SceneInfo> listScenes() {
  std::vector<SceneInfo> out;
  for (const auto& [name, info] : registry()) out.push_back(info);
  return out;
}

// The pointer stays valid because nothing is erased from the map, but registering the same name
// again changes what it points to.
const SceneInfo* findScene(const std::string& name) {
  auto it = registry().find(name);
  return it != registry().end() ? &it->second : nullptr;
}

std::string defaultAssetPack() { return FENN_ASSET_DIR; }

void useAssetPack(const std::string& assets) {
  FileUtils* files = FileUtils::getInstance();
  // Root and search paths must be set before the sheet is loaded, since its bare file name is
  // resolved through them.
  files->setDefaultResourceRootPath(assets.empty() ? defaultAssetPack() : assets);
  files->setSearchPaths({"Common", "fonts"});
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist");
}

namespace {

// Kept apart from the scenes, so a program and a scene may share a name.
std::map<std::string, SceneProgram>& Programs() {
  static std::map<std::string, SceneProgram> programs;
  return programs;
}

}  // namespace

void registerProgram(const SceneProgram& program) { Programs()[program.name] = program; }

const SceneProgram* findProgram(const std::string& name) {
  auto it = Programs().find(name);
  return it == Programs().end() ? nullptr : &it->second;
}

std::vector<SceneProgram> listPrograms() {
  std::vector<SceneProgram> out;
  for (const auto& [name, program] : Programs()) out.push_back(program);
  return out;
}

vistrel::Image* drawRunningScene(const Size& size, float scale, bool tags) {
  Director* director = Director::getInstance();
  // The visible area fills the picture's width.
  const Size visible = director->getVisibleSize();
  // Chosen so that the visible width yields size.width * scale pixels: a 1280 by 720 area drawn at
  // width 960 and scale 1 gets 0.75, a picture of 960 by 540. With a width of 0 there is nothing
  // to divide by, so the plain scale is used.
  const float pixels = visible.width > 0 ? scale * size.width / visible.width : scale;
  Renderer renderer(visible, pixels);
  renderer.clear(Color4B(0, 0, 0, 255));
  Scene* running = director->getRunningScene();
  renderer.render(running);
  if (tags && running != nullptr) {
    // The marks live in a node outside the scene and are drawn second, so they cover the scene and
    // leave its tree unchanged.
    Node* overlay = Node::create();
    markTags(running, overlay);
    renderer.render(overlay);
  }
  return renderer.makeImage();
}

vistrel::Image* snapshotScene(const std::string& name, const SnapshotOptions& options, std::string* error) {
  const SceneInfo* info = findScene(name);
  if (info == nullptr) {
    *error = "no scene named \"" + name + "\"";
    return nullptr;
  }
  // Written as a negation so that NaN, for which at >= 0 is false, is refused too.
  if (!(options.at >= 0) || options.at > 3600) {
    *error = "the instant must lie within 0 to 3600 seconds";
    return nullptr;
  }
  // Built only to test size and scale before an engine is started; drawRunningScene makes its own
  // renderer.
  Renderer probe(options.size, options.scale);
  if (!probe.isValid()) {
    *error = "the size or scale is out of range";
    return nullptr;
  }
  // Declared outside the block so that the picture outlives the engine, which ends at the closing
  // brace.
  vistrel::Image* image = nullptr;
  {
    vistrel::testing::ScopedEngine engine(options.size);
    Director* director = Director::getInstance();
    // Set before build, because builders read the visible size while placing nodes.
    director->getOpenGLView()->setDesignResolutionSize(options.size.width, options.size.height,
                                                       ResolutionPolicy::FIXED_HEIGHT);
    useAssetPack(options.assets);
    Scene* scene = info->build();
    if (scene != nullptr) director->runWithScene(scene);
    // One frame runs even when options.at is 0.
    engine.frames().stepFrame();
    engine.frames().advanceSeconds(options.at);
    image = drawRunningScene(options.size, options.scale, options.tags);
    if (info->teardown) info->teardown();
  }
  return image;
}

}  // namespace fenn_snapshot
