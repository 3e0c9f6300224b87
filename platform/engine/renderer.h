// The software renderer: draws a node tree into an RGBA picture. Each node
// kind draws its own pixels through the primitives here, from its draw().
#ifndef PLATFORM_ENGINE_RENDERER_H_
#define PLATFORM_ENGINE_RENDERER_H_

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/geometry.h"

namespace vistrel {

class Image;
class Node;
class Texture2D;

// What a node is drawn under: the transform from its own space to the
// picture's space in points (origin lower left, y up), and its displayed
// opacity (its own, times that of the ancestors that cascade theirs).
struct DrawState {
  AffineTransform transform;
  uint8_t opacity = 255;
};

// A picture to draw from: a frame of a texture, or a part of that frame.
struct TextureSource {
  const Texture2D* texture = nullptr;
  // The frame's place in the texture in pixels (origin at the image's top
  // left), with the frame's own, unrotated size. A rotated frame is stored
  // turned 90 degrees clockwise and occupies the size swapped.
  Rect frame;
  bool rotated = false;
  // The part drawn, in the frame's own pixels (origin at its top left); a
  // zero size means the whole frame.
  Rect part;
};

// Draws into a picture of getPixelsWide() x getPixelsHigh() pixels that
// shows the world rectangle (0, 0) to the given size in points, at |scale|
// pixels per point. Pixels are kept premultiplied; a pixel is painted when
// its centre lies inside a shape (no edge smoothing). Main thread only.
class Renderer {
 public:
  // The largest picture side in pixels; larger sizes are refused.
  static constexpr int kMaxSide = 8192;

  Renderer(const Size& size_in_points, float scale);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when the size or scale was absurd; such a renderer draws nothing
  // and has a 0 x 0 picture.
  bool isValid() const { return width_ > 0; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  float getScale() const { return scale_; }

  // A rectangle of pixels; (x, y) is its top left, from the picture's.
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool isEmpty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
  };

  // Fills the whole picture with |color| (straight alpha). With the sample
  // cache on, this also starts the next frame.
  void clear(const Color4B& color);
  // For a window that shows frame after frame: makes the picture what
  // clear(|background|) and render(|root|) would make, but draws only the
  // pixels that can differ from the picture the last call made, and returns
  // the rectangles it drew (none when the picture is unchanged). What the
  // tree draws is listed without drawing it and compared with the last
  // call's list; the pixels of each drawing found in only one of the two
  // lists are drawn again, clipped to those rectangles. The first call, and
  // the first after clear() or render(), draws the whole picture.
  std::vector<PixelRect> renderChanges(Node* root, const Color4B& background);
  // For a renderer that draws frame after frame: drawTexture() keeps what it
  // sampled for a placement drawn in two frames running and plots that again
  // while the placement, source, tint and texture stay the same, so a still
  // part of a scene is not resampled every frame. Under renderChanges() a
  // placement is kept while the tree lists it, and one drawn in part is
  // sampled whole once to be kept. The pixels are the same either way. Off
  // by default.
  void setSampleCache(bool on);
  // Draws |root| and its subtree, |root| placed in a parent at the world's
  // origin. Invisible nodes and their subtrees are skipped.
  void render(Node* root);

  // Primitives. |state| places the node; rectangles are in the node's space.
  // Colours are straight alpha; state.opacity multiplies their alpha.
  void fillRect(const DrawState& state, const Rect& rect, const Color4B& color);
  // A linear gradient from |start| to |end| along |direction| (node space)
  // across |rect|.
  void fillGradient(const DrawState& state, const Rect& rect, const Color4B& start, const Color4B& end,
                    const Vec2& direction);
  // Draws |source| stretched over |dest|. |tint| multiplies the colours.
  // When |keep| is given, only the points of |dest| (node space) for which
  // it answers true are drawn.
  // |keep_key| names what |keep| answers: equal keys for the same placement
  // must mean equal answers. Without one (0) a placement with |keep| counts
  // as changed in every frame of renderChanges().
  void drawTexture(const DrawState& state, const Rect& dest, const TextureSource& source, bool flip_x, bool flip_y,
                   const Color3B& tint, const std::function<bool(const Vec2&)>* keep = nullptr,
                   uint64_t keep_key = 0);
  // Draws an alpha map of |width| x |height| (rows top first) stretched over
  // |dest| in |color|: text.
  void drawCoverage(const DrawState& state, const Rect& dest, const uint8_t* coverage, int width, int height,
                    const Color4B& color);

  // Clipping. Between beginStencil() and endStencil() draws mark the stencil
  // instead of painting: a pixel is marked when the drawn alpha is above
  // |alpha_threshold| (0..1; 1 or more marks every pixel a shape covers).
  // endStencil() makes the marked pixels (or, inverted, the unmarked ones)
  // the clip, within the clip already in force; popClip() restores that.
  void beginStencil(float alpha_threshold);
  void endStencil(bool inverted);
  void popClip();

  // Pixels per point along the transform's axes: the size at which a node
  // under |state| should rasterise detail (text).
  float detailScale(const DrawState& state) const;

  // The picture as straight-alpha RGBA rows top first.
  std::vector<uint8_t> straightPixels() const;
  // The picture as kept: premultiplied RGBA rows top first. Where every
  // pixel is opaque (a picture cleared to an opaque colour) this is the
  // straight picture too.
  const std::vector<uint8_t>& premultipliedPixels() const { return pixels_; }
  // The picture as an image (caller releases), or written as a PNG.
  Image* makeImage() const;
  bool savePng(const std::string& path) const;
  // One pixel, straight alpha; (0, 0) is the picture's top left.
  Color4B pixelAt(int x, int y) const;

 private:
  // The picture's pixel transform of |state| with |rect| mapped from the
  // unit square: unit (u, v), v up, to pixels (x right, y down).
  AffineTransform toPixels(const DrawState& state, const Rect& rect) const;
  // Calls |shade|(x, y, u, v) for every pixel whose centre maps inside the
  // unit square under |unit_to_pixels|; returns the premultiplied colour.
  template <class Shade>
  void rasterize(const AffineTransform& unit_to_pixels, Shade&& shade);
  // rasterize() for a placement without rotation or shear: the pixels whose
  // centres lie in the box's pixel span, its edges snapped to 1/256 pixel, so
  // that pictures sharing an edge leave no gap and do not overlap.
  template <class Shade>
  void rasterizeAligned(const AffineTransform& unit_to_pixels, const AffineTransform& inverse, Shade& shade);
  // The pixels rasterize() may visit under |unit_to_pixels|, clipped to the
  // picture; empty when it draws nothing.
  PixelRect pixelBox(const AffineTransform& unit_to_pixels) const;
  void fillPixels(const PixelRect& rect, const Color4B& color);
  // A picture-sized mask, zero inside the scissor.
  std::vector<uint8_t> takeMask();
  void spareMask(std::vector<uint8_t>&& mask);

  // What renderChanges() lists of a drawing: its words (the kind, the
  // placement, everything its pixels depend on, and the clip it is drawn
  // under) and the pixels it may touch. Returns true while listing: the
  // caller then draws nothing.
  bool listing(const AffineTransform& unit_to_pixels, std::initializer_list<uint32_t> words);
  // The rectangles where the list |commands_| differs from |last_commands_|.
  std::vector<PixelRect> changedRects() const;
  void plot(int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a);

  // What drawTexture() sampled for one placement: runs of pixels on a row,
  // with their premultiplied colours, four bytes r, g, b, a a pixel.
  struct SampleRun {
    int y = 0, x = 0, count = 0;
  };
  struct Samples {
    // The frames in which the placement was first and last drawn or listed.
    uint64_t first_frame = 0;
    uint64_t last_frame = 0;
    bool recorded = false;
    std::vector<SampleRun> runs;
    std::vector<uint8_t> colors;
  };
  // The placement's pixel transform and source, the flips, tint and
  // opacity, and the texture with its generation, bit for bit.
  using SampleKey = std::array<uint32_t, 20>;
  struct SampleKeyHash {
    size_t operator()(const SampleKey& key) const;
  };
  SampleKey sampleKey(const AffineTransform& unit_to_pixels, const TextureSource& source, const Rect& part,
                      bool flip_x, bool flip_y, const Color3B& tint, uint8_t opacity) const;
  void replay(const Samples& samples);
  // Drops the placements last drawn or listed before frame |oldest_kept|.
  void evictSamples(uint64_t oldest_kept);

  struct Command {
    uint64_t hash = 0;
    uint32_t offset = 0, length = 0;  // in the list's words
    PixelRect box;
  };
  struct CommandList {
    std::vector<Command> commands;
    std::vector<uint32_t> words;
    void clear() {
      commands.clear();
      words.clear();
    }
  };
  bool listing_ = false;
  // While listing: a hash of the clip in force (0: none), those it replaced,
  // and of the stencils being drawn.
  uint64_t clip_hash_ = 0;
  std::vector<uint64_t> clip_hash_stack_;
  std::vector<uint64_t> stencil_hashes_;
  uint64_t listed_frames_ = 0;
  CommandList commands_;
  CommandList last_commands_;
  bool have_last_commands_ = false;
  // Drawing is limited to this rectangle; the whole picture but while
  // renderChanges() draws a changed part.
  PixelRect scissor_;

  int width_ = 0;
  int height_ = 0;
  float scale_ = 1;
  std::vector<uint8_t> pixels_;
  // The clip in force (empty: none), one byte a pixel, and those it replaced.
  std::vector<uint8_t> clip_;
  std::vector<std::vector<uint8_t>> clip_stack_;
  // The stencil being drawn, while stencil_depth_ > 0. Masks are only ever
  // read inside the scissor, so only that part is cleared and combined.
  std::vector<uint8_t> stencil_;
  // Masks no longer in use, kept for the next stencil.
  std::vector<std::vector<uint8_t>> spare_masks_;
  std::vector<std::vector<uint8_t>> stencil_stack_;
  std::vector<float> threshold_stack_;
  int stencil_depth_ = 0;
  float threshold_ = 1;
  bool sample_cache_ = false;
  // While renderChanges() draws the whole picture: every placement drawn is
  // kept, not only those seen in an earlier frame.
  bool record_all_ = false;
  uint64_t frame_ = 0;
  size_t cached_pixels_ = 0;
  std::unordered_map<SampleKey, Samples, SampleKeyHash> samples_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_RENDERER_H_
