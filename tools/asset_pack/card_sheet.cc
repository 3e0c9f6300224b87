// The card sprite sheet.
#include "tools/asset_pack/card_sheet.h"

#include <cstdio>
#include <cstring>

#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/renderer.h"

namespace fenn_assets {

namespace {

// Draws the playing cards, packs them into one RGBA atlas and describes the result as a property
// list. build() takes the names from frameNames(), has paintCard() draw each one, copies its
// pixels into the atlas and records its place in frames_. propertyList() then prints frames_,
// width_ and height_, so it describes a finished atlas only after a build() that returned true. A
// suit is an index into both kSuits and kSigns, which must keep the same order.
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Indices 1 and 2 get red ink in paintCard(), so the order matters there too. The words also form
// the start of the frame names.
constexpr const char* kSuits[4] = {"Club", "Diamond", "Heart", "Spade"};
// The suit signs, in UTF-8.
constexpr const char* kSigns[4] = {"\u2663", "\u2666", "\u2665", "\u2660"};
// Indexed by card value from 1 to 13; the empty entry 0 makes an offset unnecessary.
constexpr const char* kRanks[14] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Every fifth frame is stored turned, as atlas packers do to save room.
constexpr int kRotateEvery = 5;

// Gives 4 x 13 cards plus the back and the joker, 54 in all. The order fixes each card's place in
// the atlas and which ones are turned.
std::vector<std::string> frameNames() {
  std::vector<std::string> names;
  for (const char* suit : kSuits) {
    for (int v = 1; v <= 13; ++v) names.push_back(std::string(suit) + "_" + std::to_string(v) + ".png");
  }
  names.push_back("Card_background.png");
  names.push_back("Card_joker.png");
  return names;
}

vistrel::Label* text(vistrel::Node* parent, const std::string& s, float size, const vistrel::Color3B& color, float x,
                     float y) {
  vistrel::Label* label = vistrel::Label::createWithTTF(s, kBold, size);
  label->setTextColor(vistrel::Color4B(color, 255));
  label->setPosition(x, y);
  parent->addChild(label);
  return label;
}

}  // namespace

CardSheet::~CardSheet() {
  if (image_ != nullptr) image_->release();
}

vistrel::Image* CardSheet::paintCard(const std::string& name) {
  const float w = kCardWidth, h = kCardHeight;
  vistrel::Renderer renderer(vistrel::Size(w, h), 1);
  vistrel::LayerColor* card = vistrel::LayerColor::create(vistrel::Color4B(90, 90, 90, 255), w, h);
  const bool back = name == "Card_background.png";
  vistrel::LayerColor* face = vistrel::LayerColor::create(
      back ? vistrel::Color4B(200, 210, 235, 255) : vistrel::Color4B(252, 252, 248, 255), w - 2, h - 2);
  face->setPosition(1, 1);
  card->addChild(face);
  if (back) {
    vistrel::LayerColor* panel = vistrel::LayerColor::create(vistrel::Color4B(35, 60, 140, 255), w - 12, h - 12);
    panel->setPosition(6, 6);
    card->addChild(panel);
    // A lattice of lighter diamonds.
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 4; ++col) {
        vistrel::LayerColor* dot = vistrel::LayerColor::create(vistrel::Color4B(90, 120, 200, 255), 7, 7);
        dot->setIgnoreAnchorPointForPosition(false);
        dot->setAnchorPoint(vistrel::Vec2(0.5f, 0.5f));
        dot->setRotation(45);
        // Odd rows shift by 7.7, about half the 15.5 column step, so the diamonds interlock.
        dot->setPosition(15 + col * 15.5f + (row % 2) * 7.7f, 14 + row * 14);
        card->addChild(dot);
      }
    }
  } else if (name == "Card_joker.png") {
    text(card, "JOKER", 15, vistrel::Color3B(120, 30, 160), w / 2, h / 2 + 8);
    text(card, "\u2605", 30, vistrel::Color3B(120, 30, 160), w / 2, h / 2 - 20);
  } else {
    int suit = 0;
    int value = 0;
    for (int s = 0; s < 4; ++s) {
      const std::string prefix = std::string(kSuits[s]) + "_";
      if (name.rfind(prefix, 0) == 0) {
        suit = s;
        // atoi stops at the dot, so "Heart_12.png" gives suit 2 and value 12.
        value = std::atoi(name.c_str() + prefix.size());
      }
    }
    // A name that matches no suit leaves suit and value at 0 and is drawn as the ace of clubs.
    if (value < 1 || value > 13) value = 1;
    const bool red = suit == 1 || suit == 2;
    const vistrel::Color3B ink = red ? vistrel::Color3B(200, 20, 30) : vistrel::Color3B(20, 20, 20);
    // Rank and suit in the top-left corner, turned in the bottom-right, and a
    // large sign in the middle.
    text(card, kRanks[value], 20, ink, 14, h - 14);
    // y is measured from the bottom edge, so h - 33 puts the sign under the rank at h - 14; the
    // turned pair mirrors this at 33 and 14.
    text(card, kSigns[suit], 16, ink, 14, h - 33);
    vistrel::Label* rank = text(card, kRanks[value], 20, ink, w - 14, 14);
    rank->setRotation(180);
    vistrel::Label* sign = text(card, kSigns[suit], 16, ink, w - 14, 33);
    sign->setRotation(180);
    text(card, kSigns[suit], 44, ink, w / 2, h / 2);
  }
  renderer.render(card);
  return renderer.makeImage();
}

bool CardSheet::build(int width, int height) {
  frames_.clear();
  width_ = width;
  height_ = height;
  std::vector<uint8_t> atlas(static_cast<size_t>(width) * height * 4, 0);
  // Shelves left to right, top to bottom, two pixels apart.
  int x = 2, y = 2, shelf = 0;
  int index = 0;
  for (const std::string& name : frameNames()) {
    const bool rotated = index % kRotateEvery == kRotateEvery - 1;
    ++index;
    const int fw = rotated ? kCardHeight : kCardWidth;
    const int fh = rotated ? kCardWidth : kCardHeight;
    // At width 512 four upright frames and a turned one bring x to 444. The next needs 444 + 80 +
    // 2 = 526, so it starts a new shelf at y = 2 + 112 + 2 = 116.
    if (x + fw + 2 > width) {
      x = 2;
      y += shelf + 2;
      shelf = 0;
    }
    // On this return frames_ holds only the cards placed so far, and image_ is still the one from
    // before.
    if (y + fh + 2 > height) return false;
    vistrel::Image* card = paintCard(name);
    const uint8_t* px = card->getData();
    // A rotated frame is stored turned 90 degrees clockwise: the card's
    // pixel (s, t) lands at (x + height - 1 - t, y + s).
    for (int t = 0; t < kCardHeight; ++t) {
      for (int s = 0; s < kCardWidth; ++s) {
        const int ax = rotated ? x + kCardHeight - 1 - t : x + s;
        const int ay = rotated ? y + s : y + t;
        // Relies on paintCard() giving four bytes a pixel in unpadded rows of kCardWidth. In a
        // turned frame pixel (0, 0) lands at (x + 111, y) and (79, 111) at (x, y + 79).
        std::memcpy(&atlas[(static_cast<size_t>(ay) * width + ax) * 4], px + (static_cast<size_t>(t) * kCardWidth + s) * 4,
                    4);
      }
    }
    card->release();
    // The rect keeps the upright 80 x 112 size even for a turned frame, which covers 112 x 80 of
    // the atlas from the same corner.
    frames_.push_back({name, vistrel::Rect(static_cast<float>(x), static_cast<float>(y), kCardWidth, kCardHeight), rotated});
    x += fw + 2;
    shelf = std::max(shelf, fh);
  }
  if (image_ != nullptr) image_->release();
  image_ = new vistrel::Image();
  return image_->initWithRawData(atlas.data(), static_cast<ssize_t>(atlas.size()), width, height);
}

std::string CardSheet::propertyList(const std::string& texture_file) const {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  char buffer[512];
  for (const CardFrame& f : frames_) {
    // Nothing is trimmed from a card, so the offset is zero and the source rect and size repeat
    // the frame's own size.
    std::snprintf(buffer, sizeof(buffer),
                  "    <key>%s</key>\n    <dict>\n"
                  "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                  "      <key>offset</key><string>{0,0}</string>\n"
                  "      <key>rotated</key><%s/>\n"
                  "      <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>\n"
                  "      <key>sourceSize</key><string>{%d,%d}</string>\n    </dict>\n",
                  f.name.c_str(), static_cast<int>(f.rect.origin.x), static_cast<int>(f.rect.origin.y),
                  static_cast<int>(f.rect.size.width), static_cast<int>(f.rect.size.height),
                  f.rotated ? "true" : "false", static_cast<int>(f.rect.size.width),
                  static_cast<int>(f.rect.size.height), static_cast<int>(f.rect.size.width),
                  static_cast<int>(f.rect.size.height));
    out += buffer;
  }
  // The size is the one given to build(), and both file name keys carry the same name.
  std::snprintf(buffer, sizeof(buffer),
                "  </dict>\n  <key>metadata</key>\n  <dict>\n"
                "    <key>format</key><integer>2</integer>\n"
                "    <key>realTextureFileName</key><string>%s</string>\n"
                "    <key>size</key><string>{%d,%d}</string>\n"
                "    <key>textureFileName</key><string>%s</string>\n  </dict>\n</dict>\n</plist>\n",
                texture_file.c_str(), width_, height_, texture_file.c_str());
  out += buffer;
  return out;
}

}  // namespace fenn_assets
