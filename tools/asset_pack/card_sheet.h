// The card sprite sheet: every card face, the back and the joker in one
// atlas picture, with the property list that names the frames.
#ifndef TOOLS_ASSET_PACK_CARD_SHEET_H_
#define TOOLS_ASSET_PACK_CARD_SHEET_H_

#include <string>
#include <vector>

#include "platform/engine/geometry.h"

namespace vistrel {
class Image;
}

namespace fenn_assets {

// One frame of the sheet.
struct CardFrame {
  std::string name;  // "Club_1.png" .. "Spade_13.png", "Card_background.png", "Card_joker.png"
  vistrel::Rect rect;  // place in the atlas, unrotated size
  bool rotated = false;
};

class CardSheet {
 public:
  static constexpr int kCardWidth = 80;
  static constexpr int kCardHeight = 112;

  // Draws the 54 frames into an atlas of |width| x |height|; false when they
  // do not fit.
  bool build(int width, int height);
  // The atlas (owned by the sheet) and its frames.
  vistrel::Image* image() const { return image_; }
  const std::vector<CardFrame>& frames() const { return frames_; }
  // The property list naming |texture_file| as the atlas picture.
  std::string propertyList(const std::string& texture_file) const;

  CardSheet() = default;
  ~CardSheet();
  CardSheet(const CardSheet&) = delete;
  CardSheet& operator=(const CardSheet&) = delete;

  // The face of |name| drawn on its own (caller releases).
  static vistrel::Image* paintCard(const std::string& name);

 private:
  vistrel::Image* image_ = nullptr;
  std::vector<CardFrame> frames_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace fenn_assets

#endif  // TOOLS_ASSET_PACK_CARD_SHEET_H_
