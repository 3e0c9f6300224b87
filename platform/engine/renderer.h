// The software renderer: draws a node tree into an RGBA picture. Each node
// kind draws its own pixels through the primitives here, from its draw().
#ifndef PLATFORM_ENGINE_RENDERER_H_
#define PLATFORM_ENGINE_RENDERER_H_

#include <array>
#include <cstdint>
#include <functional>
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

  // Fills the whole picture with |color| (straight alpha). With the sample
  // cache on, this also starts the next frame.
  void clear(const Color4B& color);
  // For a renderer that draws frame after frame: drawTexture() keeps what it
  // sampled for a placement drawn in two frames running and plots that again
  // while the placement, source, tint and texture stay the same, so a still
  // part of a scene is not resampled every frame. The pixels are the same
  // either way. Off by default.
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
  void drawTexture(const DrawState& state, const Rect& dest, const TextureSource& source, bool flip_x, bool flip_y,
                   const Color3B& tint, const std::function<bool(const Vec2&)>* keep = nullptr);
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
  void plot(int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a);

  // What drawTexture() sampled for one placement: runs of pixels on a row,
  // with their premultiplied colours, four bytes r, g, b, a a pixel.
  struct SampleRun {
    int y = 0, x = 0, count = 0;
  };
  struct Samples {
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
  void replay(const Samples& samples);
  // Drops the placements not drawn in the frame before.
  void evictSamples();

  int width_ = 0;
  int height_ = 0;
  float scale_ = 1;
  std::vector<uint8_t> pixels_;
  // The clip in force (empty: none), one byte a pixel, and those it replaced.
  std::vector<uint8_t> clip_;
  std::vector<std::vector<uint8_t>> clip_stack_;
  // The stencil being drawn, while stencil_depth_ > 0.
  std::vector<uint8_t> stencil_;
  std::vector<std::vector<uint8_t>> stencil_stack_;
  std::vector<float> threshold_stack_;
  int stencil_depth_ = 0;
  float threshold_ = 1;
  bool sample_cache_ = false;
  uint64_t frame_ = 0;
  size_t cached_pixels_ = 0;
  std::unordered_map<SampleKey, Samples, SampleKeyHash> samples_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_RENDERER_H_
