// The software renderer.
#include "platform/engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/engine_log.h"
#include "platform/engine/image.h"
#include "platform/engine/node.h"
#include "platform/engine/texture2d.h"

namespace vistrel {

namespace {

// Adding 127 before the division rounds to the nearest value instead of down. 255 acts as one:
// mul255(255, b) is b, and mul255(128, 128) is (16384 + 127) / 255 = 64.
inline uint32_t mul255(uint32_t a, uint32_t b) { return (a * b + 127) / 255; }

// Premultiplied |r|, |g|, |b|, |a| over the pixel at |d|.
inline void blendOver(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  // |a| must not exceed 255, or this unsigned subtraction wraps.
  const uint32_t keep = 255 - a;
  // The minimum matters when a colour exceeds its alpha: 200 with alpha 100 over 255 would give
  // 200 + 155 = 355 and wrap in the byte.
  d[0] = static_cast<uint8_t>(std::min<uint32_t>(255, r + mul255(d[0], keep)));
  d[1] = static_cast<uint8_t>(std::min<uint32_t>(255, g + mul255(d[1], keep)));
  d[2] = static_cast<uint8_t>(std::min<uint32_t>(255, b + mul255(d[2], keep)));
  d[3] = static_cast<uint8_t>(std::min<uint32_t>(255, a + mul255(d[3], keep)));
}

// Floats are hashed and compared by their bit patterns, so 0.0 and -0.0 count as different. That
// costs a needless redraw or a missed record, not a wrong picture.
uint32_t Bits(float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// The cache holds at most this many pictures' worth of pixels.
constexpr size_t kCachedPictures = 8;

// renderChanges() keeps at most this many changed rectangles; a frame that
// changed over more than this share of the picture is drawn whole.
constexpr size_t kMaxChangedRects = 8;
constexpr double kWholeShare = 0.6;

// The result depends on the order of the words as well as their values, so the same words taken in
// another order are expected to hash differently.
inline uint64_t mix(uint64_t h, uint64_t word) {
  h ^= word + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= h >> 31;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 29;
  return h;
}

// A hash of |size| bytes, eight at a time.
uint64_t hashBytes(const uint8_t* data, size_t size) {
  // Seeding with the size tells {1, 2, 3} from {1, 2, 3, 0}, whose zero-padded tails are equal.
  uint64_t h = mix(0, size);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, data + i, 8);
    h = mix(h, word);
  }
  // Between 0 and 7 bytes are left here; the rest of the word stays zero.
  uint64_t tail = 0;
  std::memcpy(&tail, data + i, size - i);
  return mix(h, tail);
}

using PixelRect = Renderer::PixelRect;

// The smallest rectangle around both. An empty argument is not ignored: its corner would stretch
// the result, so callers pass boxes that have pixels.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Right and bottom edges are exclusive, so rectangles that merely touch have no intersection.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// One factor is widened before the multiplication, so the product is not limited to the range of
// int.
int64_t area(const PixelRect& r) { return r.isEmpty() ? 0 : int64_t{r.w} * r.h; }

// Merges |boxes| into at most kMaxChangedRects rectangles that cover them:
// boxes that overlap or touch, or whose union costs little more than the
// two, become one.
std::vector<PixelRect> mergeBoxes(std::vector<PixelRect> boxes) {
  std::vector<PixelRect> rects;
  for (const PixelRect& box : boxes) {
    PixelRect merged = box;
    // A merge can make the result reach rectangles already kept.
    for (bool grew = true; grew;) {
      grew = false;
      // Growing the new box by one pixel on each side makes a touching neighbour count as
      // overlapping. Otherwise the union may cost up to half the new box's area. For two 10x10
      // boxes the limit is 100 + 100 + 50 = 250: with a gap of 2 the union is 22x10 = 220 and they
      // join; with a gap of 10 it is 300 and they stay apart.
      for (size_t i = 0; i < rects.size(); ++i) {
        const PixelRect joined = unite(rects[i], merged);
        const PixelRect grown{merged.x - 1, merged.y - 1, merged.w + 2, merged.h + 2};
        if (!intersect(rects[i], grown).isEmpty() || area(joined) <= area(rects[i]) + area(merged) + area(merged) / 2) {
          merged = joined;
          rects.erase(rects.begin() + static_cast<long>(i));
          grew = true;
          // The erase shifted the indices and the box has grown, so the scan starts again. Each
          // restart removes one rectangle, which ends the loop.
          break;
        }
      }
    }
    rects.push_back(merged);
  }
  // Each pass removes one rectangle. The joined one may now overlap others; that costs time but no
  // correctness, as renderChanges() fills each rectangle with the background before drawing into
  // it.
  while (rects.size() > kMaxChangedRects) {
    // Join the pair whose union adds the least.
    size_t best_i = 0, best_j = 1;
    int64_t best_cost = INT64_MAX;
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const int64_t cost = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
        if (cost < best_cost) {
          best_cost = cost;
          best_i = i;
          best_j = j;
        }
      }
    }
    rects[best_i] = unite(rects[best_i], rects[best_j]);
    // best_j is greater than best_i, so this erase does not move the rectangle just joined.
    rects.erase(rects.begin() + static_cast<long>(best_j));
  }
  return rects;
}

}  // namespace

Renderer::Renderer(const Size& size, float scale) {
  const double w = std::ceil(static_cast<double>(size.width) * scale - 1e-3);
  const double h = std::ceil(static_cast<double>(size.height) * scale - 1e-3);
  if (!(scale > 0) || !(w >= 1) || !(h >= 1) || w > kMaxSide || h > kMaxSide) {
    log("renderer refused: %.1f x %.1f points at scale %.2f", size.width, size.height, scale);
    return;
  }
  width_ = static_cast<int>(w);
  height_ = static_cast<int>(h);
  scale_ = scale;
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  scissor_ = {0, 0, width_, height_};
}

// The pixels stop matching the list kept by renderChanges(), so that list is dropped and the next
// renderChanges() draws the whole picture.
void Renderer::clear(const Color4B& c) {
  have_last_commands_ = false;
  if (sample_cache_) {
    // This starts a frame whose drawings are still to come, so samples used in the frame just
    // ended must survive. When frame_ goes from 5 to 6, those last used in 5 stay and those last
    // used in 4 go.
    ++frame_;
    evictSamples(frame_ - 1);
  }
  fillPixels(PixelRect{0, 0, width_, height_}, c);
}

// Overwrites rather than blends, and ignores scissor, clip and stencil. |rect| must lie inside the
// picture, as nothing is clamped here. The colour is stored premultiplied: red 255 with alpha 128
// becomes 128.
void Renderer::fillPixels(const PixelRect& rect, const Color4B& c) {
  const uint8_t px[4] = {static_cast<uint8_t>(mul255(c.r, c.a)), static_cast<uint8_t>(mul255(c.g, c.a)),
                         static_cast<uint8_t>(mul255(c.b, c.a)), c.a};
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    uint8_t* row = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(rect.x)) * 4];
    for (int x = 0; x < rect.w; ++x) std::memcpy(row + static_cast<size_t>(x) * 4, px, 4);
  }
}

// The tree is visited once to list its drawings, then once more for each rectangle to repaint,
// with the scissor set to it. Those visits must issue the same drawings, since a drawing that
// differs between them may fall outside the rectangles found. Returns what was repainted; an empty
// result means that the pixels were left alone.
std::vector<PixelRect> Renderer::renderChanges(Node* root, const Color4B& background) {
  if (!isValid()) return {};
  // List what the tree draws, drawing nothing.
  commands_.clear();
  // Clip hashes start afresh, so that an unbalanced stencil or clip in an earlier listing cannot
  // alter this one.
  clip_hash_ = 0;
  clip_hash_stack_.clear();
  stencil_hashes_.clear();
  ++listed_frames_;
  // The listing marks the kept samples still on the picture; the others go.
  if (sample_cache_) ++frame_;
  listing_ = true;
  if (root != nullptr) root->visit(*this, AffineTransform::identity(), 255);
  listing_ = false;
  // This frame's placements were marked by the listing, so, unlike in clear(), a sample not used
  // in the current frame can go at once.
  if (sample_cache_) evictSamples(frame_);
  const PixelRect whole{0, 0, width_, height_};
  std::vector<PixelRect> rects = have_last_commands_ ? changedRects() : std::vector<PixelRect>{whole};
  // The swap has to follow changedRects(), which compares the two lists. The older list's storage
  // is reused by the next listing.
  std::swap(commands_, last_commands_);
  have_last_commands_ = true;
  if (rects.empty()) return rects;
  // Overlapping rectangles are counted twice, which at worst brings on a whole redraw sooner. In a
  // 100x100 picture the limit is 6000 pixels, so two rectangles of 3500 become one whole redraw.
  int64_t changed = 0;
  for (const PixelRect& rect : rects) changed += area(rect);
  if (static_cast<double>(changed) > kWholeShare * static_cast<double>(area(whole))) rects = {whole};
  // Drawn whole, every placement is sampled whole anyway: keep them all.
  record_all_ = rects.size() == 1 && rects.front() == whole;
  for (const PixelRect& rect : rects) {
    scissor_ = rect;
    // Drawings blend over what is there, so without this fill the last frame would show through
    // translucent or vacated pixels.
    fillPixels(rect, background);
    if (root != nullptr) root->visit(*this, AffineTransform::identity(), 255);
  }
  record_all_ = false;
  // Drawing outside renderChanges() relies on the scissor covering the whole picture again.
  scissor_ = whole;
  return rects;
}

// Lists one drawing while renderChanges() is listing, and returns true so that the caller plots
// nothing. Its words are the six matrix values, the caller's |words| and the clip hash. The
// callers' first word is a number for the kind of drawing, which keeps a fill from matching a
// gradient. Whatever affects the painted pixels has to be among the words, or a change in it goes
// unnoticed.
bool Renderer::listing(const AffineTransform& m, std::initializer_list<uint32_t> words) {
  if (!listing_) return false;
  std::vector<uint32_t>& out = commands_.words;
  const size_t offset = out.size();
  for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) out.push_back(Bits(f));
  out.insert(out.end(), words);
  // With the clip among the words, a changed mask marks the drawings under it as changed, even
  // when they themselves stayed the same.
  out.push_back(static_cast<uint32_t>(clip_hash_));
  out.push_back(static_cast<uint32_t>(clip_hash_ >> 32));
  uint64_t hash = 0;
  for (size_t i = offset; i < out.size(); ++i) hash = mix(hash, out[i]);
  const PixelRect box = pixelBox(m);
  if (!stencil_hashes_.empty()) {
    // A stencil's drawing paints nothing: it shapes the clip of what follows.
    stencil_hashes_.back() = mix(stencil_hashes_.back(), hash);
    out.resize(offset);
  } else if (box.isEmpty()) {
    // A drawing that reaches no pixel of the picture cannot change it, so its words are taken
    // back.
    out.resize(offset);
  } else {
    commands_.commands.push_back({hash, static_cast<uint32_t>(offset), static_cast<uint32_t>(out.size() - offset), box});
  }
  return true;
}

// Matches the two lists greedily, in order. With A B C before and A C B now, A and C are kept; B
// then lies behind the last match, so its boxes from both lists are repainted. A moved drawing
// likewise gives its old and its new box.
std::vector<PixelRect> Renderer::changedRects() const {
  // A drawing is unchanged when the last list has one with the same words,
  // taken in the same order as the other unchanged drawings. A pixel that no
  // changed drawing (of either list) may touch is then painted by the same
  // drawings in the same order in both frames.
  const std::vector<Command>& before = last_commands_.commands;
  const std::vector<Command>& now = commands_.commands;
  // The positions in the last list that share one hash. |next| skips those at or before the last
  // match, so many equal drawings are not scanned from the start each time.
  struct Candidates {
    std::vector<uint32_t> indices;  // ascending
    size_t next = 0;
  };
  std::unordered_map<uint64_t, Candidates> by_hash;
  for (size_t i = 0; i < before.size(); ++i) by_hash[before[i].hash].indices.push_back(static_cast<uint32_t>(i));
  std::vector<bool> kept(before.size(), false);
  std::vector<PixelRect> boxes;
  long last_kept = -1;
  // Equal hashes are not proof, so the words themselves are compared. |a| must come from the last
  // list and |b| from the current one, because their offsets refer to different word arrays.
  auto same = [this](const Command& a, const Command& b) {
    return a.length == b.length && std::equal(last_commands_.words.begin() + a.offset,
                                              last_commands_.words.begin() + a.offset + a.length,
                                              commands_.words.begin() + b.offset);
  };
  for (const Command& command : now) {
    bool found = false;
    auto it = by_hash.find(command.hash);
    if (it != by_hash.end()) {
      Candidates& candidates = it->second;
      while (candidates.next < candidates.indices.size() && candidates.indices[candidates.next] <= last_kept) {
        ++candidates.next;
      }
      for (size_t k = candidates.next; k < candidates.indices.size(); ++k) {
        const uint32_t index = candidates.indices[k];
        if (!kept[index] && same(before[index], command)) {
          kept[index] = true;
          // Later matches must lie beyond this index, which keeps the unchanged drawings in the
          // same order in both frames.
          last_kept = index;
          found = true;
          break;
        }
      }
    }
    if (!found) boxes.push_back(command.box);
  }
  // Drawings that vanished or changed leave pixels behind, so the places they covered are
  // repainted as well.
  for (size_t i = 0; i < before.size(); ++i) {
    if (!kept[i]) boxes.push_back(before[i].box);
  }
  if (boxes.empty()) return {};
  // mergeBoxes() rescans its rectangles after each merge; with this many boxes, one bounding
  // rectangle is used instead of that work.
  if (boxes.size() > 64) {
    PixelRect all = boxes.front();
    for (const PixelRect& box : boxes) all = unite(all, box);
    return {all};
  }
  return mergeBoxes(std::move(boxes));
}

// Turning the cache off drops the records and resets the pixel count together, as cached_pixels_
// must stay the sum over the recorded samples.
void Renderer::setSampleCache(bool on) {
  sample_cache_ = on;
  if (!on) {
    samples_.clear();
    cached_pixels_ = 0;
  }
}

size_t Renderer::SampleKeyHash::operator()(const SampleKey& key) const {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (uint32_t word : key) hash = (hash ^ word) * 1099511628211ull;
  return static_cast<size_t>(hash);
}

// The key holds what decides the sampled colours: placement, frame, part, turning and flips, tint,
// opacity and texture. Scissor, clip and stencil are left out because replay() applies them when
// plotting. Any new input to the sampling in drawTexture() has to be added here, or stale colours
// would be replayed. source.texture is read unchecked; drawTexture() has ruled out null before
// calling.
Renderer::SampleKey Renderer::sampleKey(const AffineTransform& m, const TextureSource& source, const Rect& part,
                                        bool flip_x, bool flip_y, const Color3B& tint, uint8_t opacity) const {
  const Rect& frame = source.frame;
  // An address alone cannot tell a texture from a later one allocated at the same place, so the
  // generation is keyed with it.
  const uint64_t address = reinterpret_cast<uintptr_t>(source.texture);
  const uint64_t generation = source.texture->getGeneration();
  return {Bits(m.a), Bits(m.b), Bits(m.c), Bits(m.d), Bits(m.tx), Bits(m.ty),
          Bits(frame.origin.x), Bits(frame.origin.y), Bits(frame.size.width),
          Bits(frame.size.height), Bits(part.origin.x), Bits(part.origin.y),
          Bits(part.size.width), Bits(part.size.height),
          (source.rotated ? 1u : 0u) | (flip_x ? 2u : 0u) | (flip_y ? 4u : 0u),
          uint32_t{tint.r} | uint32_t{tint.g} << 8 | uint32_t{tint.b} << 16 | uint32_t{opacity} << 24,
          static_cast<uint32_t>(address), static_cast<uint32_t>(address >> 32),
          static_cast<uint32_t>(generation), static_cast<uint32_t>(generation >> 32)};
}

void Renderer::evictSamples(uint64_t oldest_kept) {
  for (auto it = samples_.begin(); it != samples_.end();) {
    if (it->second.last_frame < oldest_kept) {
      // Gives back what drawTexture() added on recording. An entry that was not recorded has no
      // colours and subtracts zero.
      cached_pixels_ -= it->second.colors.size() / 4;
      it = samples_.erase(it);
    } else {
      ++it;
    }
  }
}

// Plots a recorded placement without sampling the texture again. The colours of all runs lie in
// one array, so |color| must move on by a run's full length even when the scissor cuts part of the
// run away.
void Renderer::replay(const Samples& samples) {
  const uint8_t* color = samples.colors.data();
  // Without a stencil or a clip, rows can be written straight to the picture, skipping the tests
  // that plot() makes for each pixel.
  const bool direct = stencil_depth_ == 0 && clip_.empty();
  const int sx0 = scissor_.x, sx1 = scissor_.x + scissor_.w;
  const int sy0 = scissor_.y, sy1 = scissor_.y + scissor_.h;
  for (const SampleRun& full : samples.runs) {
    // The part of the run inside the scissor.
    const uint8_t* next = color + static_cast<size_t>(full.count) * 4;
    SampleRun run = full;
    // A run at x 10 with 20 pixels, under a scissor from 15 to 25, skips 5 and plots min(15, 10) =
    // 10 pixels from x 15. A run entirely beside the scissor ends with a count of zero or less and
    // is passed over below.
    const int skip = std::max(0, sx0 - run.x);
    run.x += skip;
    run.count = std::min(run.count - skip, sx1 - run.x);
    color += static_cast<size_t>(skip) * 4;
    if (run.y < sy0 || run.y >= sy1 || run.count <= 0) {
      color = next;
      continue;
    }
    if (!direct) {
      for (int i = 0; i < run.count; ++i, color += 4) plot(run.x + i, run.y, color[0], color[1], color[2], color[3]);
      color = next;
      continue;
    }
    uint8_t* d = &pixels_[(static_cast<size_t>(run.y) * static_cast<size_t>(width_) + static_cast<size_t>(run.x)) * 4];
    for (int i = 0; i < run.count; ++i, color += 4, d += 4) {
      // The same three cases as in plot(): opaque replaces, transparent leaves the pixel alone,
      // and the rest blends.
      if (color[3] == 255) {
        std::memcpy(d, color, 4);
      } else if (color[3] != 0) {
        blendOver(d, color[0], color[1], color[2], color[3]);
      }
    }
    color = next;
  }
}

// Draws over the present contents without clearing them. The result no longer matches the last
// list, so the next renderChanges() starts from a whole picture.
void Renderer::render(Node* root) {
  have_last_commands_ = false;
  if (root == nullptr || !isValid()) return;
  root->visit(*this, AffineTransform::identity(), 255);
}

// Maps the unit square to |rect|, then through the node's transform, then to pixels. With an
// identity transform, scale 2 and a picture 200 pixels high, the rectangle at (10, 20) of size
// 30x40 gives a = 60, d = -80, tx = 20, ty = 160: v = 0, the bottom edge, lies on row 160 and v =
// 1 on row 80.
AffineTransform Renderer::toPixels(const DrawState& state, const Rect& rect) const {
  AffineTransform unit;
  unit.a = rect.size.width;
  unit.d = rect.size.height;
  unit.tx = rect.origin.x;
  unit.ty = rect.origin.y;
  AffineTransform picture;  // points, y up -> pixels, y down
  picture.a = scale_;
  picture.d = -scale_;
  picture.ty = static_cast<float>(height_);
  return picture.concat(state.transform.concat(unit));
}

// Pixels per point along the more enlarged axis. The lengths of the axes are used, so rotation
// does not change the result, and the lower bound keeps it above zero for a collapsed transform.
// Scaling by 2 and 1 at a renderer scale of 1.5 gives 3.
float Renderer::detailScale(const DrawState& state) const {
  const AffineTransform& t = state.transform;
  const float sx = std::hypot(t.a, t.b);
  const float sy = std::hypot(t.c, t.d);
  return std::max(0.05f, std::max(sx, sy) * scale_);
}

namespace {

// The first pixel whose centre lies at or past |edge|, with |edge| snapped to
// 1/256 pixel: two placements that share an edge up to rounding agree on it.
int firstCentreAtOrPast(float edge) {
  // An edge at 10.5001 snaps to 10.5 and gives pixel 10, whose centre is 10.5; unsnapped it would
  // give 11.
  const double snapped = std::round(static_cast<double>(edge) * 256) / 256;
  return static_cast<int>(std::ceil(snapped - 0.5));
}

}  // namespace

// For placements without rotation or skew. The scale may be negative, as |d| is after the flip to
// y down, hence the minimum and maximum. The far edge is exclusive: shapes covering 0 to 10.3 and
// 10.3 to 20 get pixels 0 to 9 and 10 to 19, with neither a gap nor a doubled column.
template <class Shade>
void Renderer::rasterizeAligned(const AffineTransform& m, const AffineTransform& inv, Shade& shade) {
  const float left = std::min(m.tx, m.tx + m.a), right = std::max(m.tx, m.tx + m.a);
  const float top = std::min(m.ty, m.ty + m.d), bottom = std::max(m.ty, m.ty + m.d);
  const int x0 = std::max({0, scissor_.x, firstCentreAtOrPast(left)});
  const int x1 = std::min({width_, scissor_.x + scissor_.w, firstCentreAtOrPast(right)}) - 1;
  const int y0 = std::max({0, scissor_.y, firstCentreAtOrPast(top)});
  const int y1 = std::min({height_, scissor_.y + scissor_.h, firstCentreAtOrPast(bottom)}) - 1;
  if (x1 < x0 || y1 < y0) return;
  // The largest float below 1. Snapping can admit a pixel whose centre lies slightly outside the
  // shape; the clamp keeps u and v in [0, 1) for |shade|.
  constexpr float kBelowOne = 0x1.fffffep-1f;
  for (int y = y0; y <= y1; ++y) {
    const float v = std::clamp(inv.d * (static_cast<float>(y) + 0.5f) + inv.ty, 0.f, kBelowOne);
    for (int x = x0; x <= x1; ++x) {
      // Computed from x itself rather than by adding steps, so a pixel gets the same u whatever
      // the scissor, and a partial redraw matches a whole one.
      const float u = std::clamp(inv.a * (static_cast<float>(x) + 0.5f) + inv.tx, 0.f, kBelowOne);
      shade(x, y, u, v);
    }
  }
}

// Calls |shade| with each covered pixel and its position (u, v) in the unit square, row by row and
// from left to right. The recording in drawTexture() builds its runs on that order.
template <class Shade>
void Renderer::rasterize(const AffineTransform& m, Shade&& shade) {
  if (!isValid()) return;
  // A degenerate or non-finite placement (a zero or NaN scale) draws nothing.
  for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
    // The bound keeps the later conversions to int in range. pixelBox() applies the same tests, so
    // what it reports as empty draws nothing here.
    if (!std::isfinite(f) || std::fabs(f) > 1e7f) return;
  }
  const float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-9f) return;
  const AffineTransform inv = m.invert();
  if (m.b == 0 && m.c == 0) {
    rasterizeAligned(m, inv, shade);
    return;
  }
  const Rect box = m.applyToRect(Rect(0, 0, 1, 1));
  const int x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(box.getMaxX())));
  // Rows are computed each on its own, so the scissor's rows can be picked;
  // along a row the steps accumulate, so its columns are only skipped.
  const int y0 = std::max(scissor_.y, static_cast<int>(std::floor(box.getMinY())));
  const int y1 = std::min(scissor_.y + scissor_.h - 1, static_cast<int>(std::ceil(box.getMaxY())));
  const int sx0 = scissor_.x, sx1 = scissor_.x + scissor_.w;
  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const float u0 = inv.a * (static_cast<float>(x0) + 0.5f) + inv.c * py + inv.tx;
    const float v0 = inv.b * (static_cast<float>(x0) + 0.5f) + inv.d * py + inv.ty;
    // The steps k along the row for which u0 + k*du and v0 + k*dv lie in
    // [0, 1): the shape's span on this row. The test per pixel below still
    // guards against rounding at the span's ends.
    double lo = 0, hi = static_cast<double>(x1 - x0);
    // Narrows [lo, hi] to the steps at which one coordinate is inside the square. A start of -0.5
    // with step 0.25 enters at step 2 and leaves at 6; at step 6 the coordinate is exactly 1, and
    // the test per pixel drops it. A negative step meets the limits in reverse, hence the swap.
    auto clip = [&lo, &hi](double start, double step) {
      if (step == 0) {
        // The coordinate is constant along this row. If it is outside, hi = -1 lies below lo and
        // empties the span.
        if (start < 0 || start >= 1) hi = -1;
        return;
      }
      double a = (0 - start) / step, b = (1 - start) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, std::floor(a));
      hi = std::min(hi, std::ceil(b));
    };
    clip(u0, inv.a);
    clip(v0, inv.b);
    // Past this test 0 <= lo <= hi <= x1 - x0 holds, so both convert to int without overflow.
    if (hi < lo) continue;
    const int k0 = static_cast<int>(lo);
    const int k1 = static_cast<int>(hi);
    // The starting step does not depend on the scissor, so the additions below accumulate the same
    // rounding in a partial redraw as in a whole one.
    float u = u0 + inv.a * static_cast<float>(k0);
    float v = v0 + inv.b * static_cast<float>(k0);
    for (int k = k0; k <= k1; ++k, u += inv.a, v += inv.b) {
      const int x = x0 + k;
      // x grows along the row, so the rest can be dropped here; pixels left of the scissor still
      // have to take their step.
      if (x >= sx1) break;
      if (x < sx0 || u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      shade(x, y, u, v);
    }
  }
}

// The pixels that a placement may touch, cut to the picture but not to the scissor. It is rounded
// outwards: a shape from 10.2 to 20.7 gets columns 10 to 21, a width of 12. Too large a box costs
// time, while too small a one would leave old pixels standing in renderChanges().
PixelRect Renderer::pixelBox(const AffineTransform& m) const {
  for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
    if (!std::isfinite(f) || std::fabs(f) > 1e7f) return {};
  }
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return {};
  const Rect box = m.applyToRect(Rect(0, 0, 1, 1));
  const int x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(box.getMaxX())));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.getMinY())));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(box.getMaxY())));
  if (x1 < x0 || y1 < y0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The single-pixel end of each drawing; the colour must be premultiplied and (x, y) inside the
// picture. While a stencil is open, the pixel goes to the mask and the picture stays untouched.
inline void Renderer::plot(int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (stencil_depth_ > 0) {
    // A threshold of 1 or more marks each pixel drawn, even a transparent one, so this must come
    // before the test for zero alpha. A threshold of 0.5 compares with 127, so alpha 128 marks the
    // mask and 127 does not.
    if (threshold_ >= 1 || a > static_cast<uint32_t>(threshold_ * 255)) stencil_[at] = 255;
    return;
  }
  if (!clip_.empty() && clip_[at] == 0) return;
  if (a == 0) return;
  uint8_t* d = &pixels_[at * 4];
  // Blending would give the same bytes, since nothing of the old pixel is kept; this just saves
  // the work.
  if (a == 255) {
    d[0] = static_cast<uint8_t>(r);
    d[1] = static_cast<uint8_t>(g);
    d[2] = static_cast<uint8_t>(b);
    d[3] = 255;
    return;
  }
  blendOver(d, r, g, b, a);
}

void Renderer::fillRect(const DrawState& state, const Rect& rect, const Color4B& color) {
  // Opacity goes into the alpha first, and the colour is then premultiplied by the result: white
  // with alpha 128 at opacity 128 becomes 64 in all four channels.
  const uint32_t a = mul255(color.a, state.opacity);
  const uint32_t r = mul255(color.r, a), g = mul255(color.g, a), b = mul255(color.b, a);
  const AffineTransform m = toPixels(state, rect);
  if (listing(m, {1, r | g << 8 | b << 16 | a << 24})) return;
  rasterize(m, [&](int x, int y, float, float) { plot(x, y, r, g, b, a); });
}

void Renderer::fillGradient(const DrawState& state, const Rect& rect, const Color4B& start, const Color4B& end,
                            const Vec2& direction) {
  // The gradient runs between the two corners of the rectangle that lie
  // furthest apart along |direction|.
  float dx = direction.x, dy = direction.y;
  const float len = std::hypot(dx, dy);
  // Without a direction the gradient runs straight down; y points up here, so |start| is at the
  // top.
  if (len <= 0) {
    dx = 0;
    dy = -1;
  } else {
    dx /= len;
    dy /= len;
  }
  const float w = rect.size.width, h = rect.size.height;
  // |span| is the rectangle's extent along the direction and |base| the smallest projection of a
  // corner. For a 100x50 rectangle and direction (0, -1) they are 50 and -50: at v = 1, t is (-50
  // + 50) / 50 = 0, and at v = 0 it is 1.
  const float span = std::fabs(dx) * w + std::fabs(dy) * h;
  const float base = std::min(0.f, dx * w) + std::min(0.f, dy * h);
  const AffineTransform m = toPixels(state, rect);
  auto packed = [](const Color4B& c) {
    return uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24;
  };
  // The colour at a pixel depends on the direction and the rectangle's own size, which the matrix
  // alone does not reveal, so they are listed as well.
  if (listing(m, {2, packed(start), packed(end), Bits(dx), Bits(dy), Bits(w), Bits(h), state.opacity})) return;
  rasterize(m, [&](int x, int y, float u, float v) {
    float t = span > 0 ? (dx * u * w + dy * v * h - base) / span : 0;
    t = std::clamp(t, 0.f, 1.f);
    auto mix = [t](uint8_t s, uint8_t e) { return static_cast<uint32_t>(std::lround(s + (e - s) * t)); };
    // Colours are interpolated unmultiplied, then multiplied by the interpolated alpha, since
    // plot() expects premultiplied values.
    const uint32_t a = mul255(mix(start.a, end.a), state.opacity);
    plot(x, y, mul255(mix(start.r, end.r), a), mul255(mix(start.g, end.g), a), mul255(mix(start.b, end.b), a), a);
  });
}

// While listing, this notes the drawing and marks its sample. Otherwise it replays a recorded
// placement, or samples the texture and perhaps records the result. A placement with a |keep|
// predicate is left out of the cache, whose key has no room for the shape. Nothing is drawn for a
// texture that is null or has no pixels.
void Renderer::drawTexture(const DrawState& state, const Rect& dest, const TextureSource& source, bool flip_x,
                           bool flip_y, const Color3B& tint, const std::function<bool(const Vec2&)>* keep,
                           uint64_t keep_key) {
  const Texture2D* texture = source.texture;
  if (texture == nullptr || !texture->hasPixels()) return;
  const int tw = texture->getPixelsWide();
  const int th = texture->getPixelsHigh();
  const uint8_t* px = texture->getPixels().data();
  const Rect& frame = source.frame;
  const bool rotated = source.rotated;
  // A part without a positive width and height stands for the whole frame.
  const Rect part = source.part.size.width > 0 && source.part.size.height > 0
                        ? source.part
                        : Rect(0, 0, frame.size.width, frame.size.height);
  // The texels the frame occupies, so that sampling never bleeds into a
  // neighbouring atlas frame.
  const float foot_w = rotated ? frame.size.height : frame.size.width;
  const float foot_h = rotated ? frame.size.width : frame.size.height;
  // The bounds are inclusive: a frame from 10 with width 20 gives texels 10 to 29. The clamps keep
  // min at or below max and inside the texture, even for a frame that lies outside it.
  const int min_x = std::clamp(static_cast<int>(std::floor(frame.origin.x)), 0, tw - 1);
  const int min_y = std::clamp(static_cast<int>(std::floor(frame.origin.y)), 0, th - 1);
  const int max_x = std::clamp(static_cast<int>(std::ceil(frame.origin.x + foot_w)) - 1, min_x, tw - 1);
  const int max_y = std::clamp(static_cast<int>(std::ceil(frame.origin.y + foot_h)) - 1, min_y, th - 1);
  const uint32_t opacity = state.opacity;
  const uint32_t tr = tint.r, tg = tint.g, tb = tint.b;
  // Multiplying by 255 changes nothing in mul255(), so skipping tint and opacity gives identical
  // colours.
  const bool plain = opacity == 255 && tr == 255 && tg == 255 && tb == 255;
  const AffineTransform unit_to_pixels = toPixels(state, dest);
  if (listing_) {
    const uint64_t address = reinterpret_cast<uintptr_t>(texture);
    const uint64_t generation = texture->getGeneration();
    // A shape without a key differs from every other frame's.
    const uint64_t shape = keep == nullptr ? 0 : keep_key != 0 ? keep_key : mix(listed_frames_, 1);
    // The |keep| predicate is asked about points of |dest|, so |dest| is listed although the
    // matrix already includes it.
    listing(unit_to_pixels,
            {3, Bits(frame.origin.x), Bits(frame.origin.y), Bits(frame.size.width), Bits(frame.size.height),
             Bits(part.origin.x), Bits(part.origin.y), Bits(part.size.width), Bits(part.size.height),
             (rotated ? 1u : 0u) | (flip_x ? 2u : 0u) | (flip_y ? 4u : 0u) | (keep != nullptr ? 8u : 0u),
             tr | tg << 8 | tb << 16 | opacity << 24, static_cast<uint32_t>(address),
             static_cast<uint32_t>(address >> 32), static_cast<uint32_t>(generation),
             static_cast<uint32_t>(generation >> 32), Bits(dest.origin.x), Bits(dest.origin.y),
             Bits(dest.size.width), Bits(dest.size.height), static_cast<uint32_t>(shape),
             static_cast<uint32_t>(shape >> 32)});
    if (sample_cache_ && keep == nullptr) {
      // Creates the entry without colours. Its first frame is thereby known when drawing starts,
      // and the eviction after the listing spares it.
      auto [it, inserted] = samples_.try_emplace(
          sampleKey(unit_to_pixels, source, part, flip_x, flip_y, tint, state.opacity));
      if (inserted) it->second.first_frame = frame_;
      it->second.last_frame = frame_;
    }
    return;
  }
  const bool whole = scissor_.w == width_ && scissor_.h == height_;
  // This comes before the cache lookup, so that a placement outside the part being drawn is not
  // sampled whole for nothing.
  if (!whole && intersect(pixelBox(unit_to_pixels), scissor_).isEmpty()) return;
  // A placement seen in an earlier frame (or any, while renderChanges()
  // draws the whole picture) is recorded; one recorded is plotted from the
  // record.
  Samples* record = nullptr;
  if (sample_cache_ && keep == nullptr) {
    auto [it, inserted] =
        samples_.try_emplace(sampleKey(unit_to_pixels, source, part, flip_x, flip_y, tint, state.opacity));
    Samples& samples = it->second;
    if (inserted) samples.first_frame = frame_;
    samples.last_frame = frame_;
    if (samples.recorded) {
      replay(samples);
      return;
    }
    // The budget is counted in pixels: 8 x 100 x 50 = 40000 for a 100x50 picture. It is checked
    // before recording, so the last record taken may exceed it by its own size.
    const size_t room = kCachedPictures * static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // A placement that moves gets a new key at each position, and recording it would not pay; one
    // seen in an earlier frame has shown that it stays.
    if ((record_all_ || samples.first_frame != frame_) && cached_pixels_ < room) record = &samples;
  }
  // A placement recorded while a part is drawn is sampled whole; only the
  // pixels inside the part are plotted.
  const PixelRect drawn = scissor_;
  const bool partial = record != nullptr && !whole;
  if (record != nullptr) {
    const PixelRect box = pixelBox(unit_to_pixels);
    record->runs.reserve(static_cast<size_t>(box.h));
    record->colors.reserve(static_cast<size_t>(area(box)) * 4);
    // rasterize() obeys the scissor, so it is opened to the whole picture for the recording and
    // must be put back afterwards.
    scissor_ = {0, 0, width_, height_};
  }
  // Plots the pixel if it is in the part being drawn, and records it either way. The colour is
  // stored before clip and stencil act on it, so a record stays valid under another mask.
  auto emit = [&](int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (!partial || (x >= drawn.x && x < drawn.x + drawn.w && y >= drawn.y && y < drawn.y + drawn.h)) {
      plot(x, y, r, g, b, a);
    }
    if (record == nullptr) return;
    std::vector<SampleRun>& runs = record->runs;
    // A new row or a gap starts a new run: pixels 3, 4, 5 and 8 of one row become a run of 3 at x
    // 3 and a run of 1 at x 8.
    if (runs.empty() || runs.back().y != y || runs.back().x + runs.back().count != x) runs.push_back({y, x, 0});
    ++runs.back().count;
    record->colors.insert(record->colors.end(), {static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                                 static_cast<uint8_t>(b), static_cast<uint8_t>(a)});
  };
  rasterize(unit_to_pixels, [&](int x, int y, float u, float v) {
    // The shape is tested in the coordinates of |dest|, before the flips, so flipping the picture
    // does not flip the shape.
    if (keep != nullptr &&
        !(*keep)(Vec2(dest.origin.x + u * dest.size.width, dest.origin.y + v * dest.size.height))) {
      return;
    }
    if (flip_x) u = 1 - u;
    if (flip_y) v = 1 - v;
    // Frame coordinates: s across from the left, t down from the top.
    const float s = part.origin.x + u * part.size.width;
    const float t = part.origin.y + (1 - v) * part.size.height;
    float fx, fy;
    if (rotated) {
      // In a rotated frame, s runs down the texture and t from right to left. For a 30x50 frame at
      // (100, 200), s = 10 and t = 5 read from (145, 210).
      fx = frame.origin.x + (frame.size.height - t);
      fy = frame.origin.y + s;
    } else {
      fx = frame.origin.x + s;
      fy = frame.origin.y + t;
    }
    // Bilinear between the four nearest texel centres.
    fx -= 0.5f;
    fy -= 0.5f;
    // Texel i has its centre at i + 0.5, hence the shift. A position of 10.25 becomes 9.75: texel
    // 9 with weight 64 and texel 10 with weight 192, out of 256. It takes floor(), as a cast would
    // turn -0.5 into 0 and make the weight negative.
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const uint32_t wx = static_cast<uint32_t>((fx - static_cast<float>(ix)) * 256);
    const uint32_t wy = static_cast<uint32_t>((fy - static_cast<float>(iy)) * 256);
    // Past the frame's edge the edge texel is repeated, so the weights still add up.
    const int xa = std::clamp(ix, min_x, max_x), xb = std::clamp(ix + 1, min_x, max_x);
    const int ya = std::clamp(iy, min_y, max_y), yb = std::clamp(iy + 1, min_y, max_y);
    const uint8_t* p00 = px + (static_cast<size_t>(ya) * tw + xa) * 4;
    const uint8_t* p10 = px + (static_cast<size_t>(ya) * tw + xb) * 4;
    const uint8_t* p01 = px + (static_cast<size_t>(yb) * tw + xa) * 4;
    const uint8_t* p11 = px + (static_cast<size_t>(yb) * tw + xb) * 4;
    uint32_t c[4];
    for (int k = 0; k < 4; ++k) {
      const uint32_t top = p00[k] * (256 - wx) + p10[k] * wx;
      const uint32_t bottom = p01[k] * (256 - wx) + p11[k] * wx;
      // The weights add up to 256 x 256 = 1 << 16, so 255 stays 255 after the shift and the sum
      // fits 32 bits. Half of that is added for rounding.
      c[k] = (top * (256 - wy) + bottom * wy + (1u << 15)) >> 16;
    }
    if (plain) {
      emit(x, y, c[0], c[1], c[2], c[3]);
    } else {
      // The texels are treated as premultiplied, so opacity scales all four channels, while the
      // tint touches the three colours alone.
      emit(x, y, mul255(mul255(c[0], tr), opacity), mul255(mul255(c[1], tg), opacity),
           mul255(mul255(c[2], tb), opacity), mul255(c[3], opacity));
    }
  });
  if (record != nullptr) {
    scissor_ = drawn;
    // A turned placement fills less of its box than was reserved.
    if (record->colors.size() < record->colors.capacity() / 4 * 3) record->colors.shrink_to_fit();
    record->recorded = true;
    // Must match what evictSamples() subtracts later. A placement that covered no pixel is
    // recorded as well, and replays as nothing.
    cached_pixels_ += record->colors.size() / 4;
  }
}

// Paints |color| through a map of one byte per cell, with the top row first. |coverage| must hold
// width x height bytes; an empty map draws nothing.
void Renderer::drawCoverage(const DrawState& state, const Rect& dest, const uint8_t* coverage, int width,
                            int height, const Color4B& color) {
  if (coverage == nullptr || width <= 0 || height <= 0) return;
  const uint32_t alpha = mul255(color.a, state.opacity);
  const AffineTransform m = toPixels(state, dest);
  if (listing_) {
    // The bytes are hashed instead of listing the pointer, as a buffer can be refilled in place,
    // or the same content can arrive at another address.
    const uint64_t content = hashBytes(coverage, static_cast<size_t>(width) * static_cast<size_t>(height));
    listing(m, {4, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                uint32_t{color.r} | uint32_t{color.g} << 8 | uint32_t{color.b} << 16 | alpha << 24,
                static_cast<uint32_t>(content), static_cast<uint32_t>(content >> 32)});
    return;
  }
  // Bilinear between the four nearest cells, as pictures are: a map drawn a
  // little smaller than its own size loses no rows.
  rasterize(m, [&](int x, int y, float u, float v) {
    const float fx = u * static_cast<float>(width) - 0.5f;
    const float fy = (1 - v) * static_cast<float>(height) - 0.5f;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const uint32_t wx = static_cast<uint32_t>((fx - static_cast<float>(ix)) * 256);
    const uint32_t wy = static_cast<uint32_t>((fy - static_cast<float>(iy)) * 256);
    const int xa = std::clamp(ix, 0, width - 1), xb = std::clamp(ix + 1, 0, width - 1);
    // Clamping repeats the border cells, so sampling does not read outside the map.
    const size_t ya = static_cast<size_t>(std::clamp(iy, 0, height - 1)) * width;
    const size_t yb = static_cast<size_t>(std::clamp(iy + 1, 0, height - 1)) * width;
    const uint32_t top = coverage[ya + xa] * (256 - wx) + coverage[ya + xb] * wx;
    const uint32_t bottom = coverage[yb + xa] * (256 - wx) + coverage[yb + xb] * wx;
    const uint32_t cov = (top * (256 - wy) + bottom * wy + (1u << 15)) >> 16;
    if (cov == 0) return;
    // Coverage scales the alpha, and the colour is then premultiplied by the product, so a
    // half-covered edge pixel blends in proportion.
    const uint32_t a = mul255(cov, alpha);
    plot(x, y, mul255(color.r, a), mul255(color.g, a), mul255(color.b, a), a);
  });
}

// Drawings from here to endStencil() shape a mask; those from there to popClip() are cut by it.
// The threshold goes into the hash while listing, so changing it repaints what the mask cuts.
void Renderer::beginStencil(float alpha_threshold) {
  if (!isValid()) return;
  if (listing_) {
    stencil_hashes_.push_back(mix(0, Bits(alpha_threshold)));
    return;
  }
  // The enclosing stencil's mask and threshold are set aside only when there is one. endStencil()
  // restores them under the same condition, which keeps both stacks level.
  if (stencil_depth_ > 0) {
    stencil_stack_.push_back(std::move(stencil_));
    threshold_stack_.push_back(threshold_);
  }
  ++stencil_depth_;
  threshold_ = alpha_threshold;
  stencil_ = takeMask();
}

std::vector<uint8_t> Renderer::takeMask() {
  std::vector<uint8_t> mask;
  if (spare_masks_.empty()) {
    mask.assign(static_cast<size_t>(width_) * height_, 0);
    return mask;
  }
  mask = std::move(spare_masks_.back());
  spare_masks_.pop_back();
  // A reused mask is wiped just inside the scissor, because drawing and endStencil() do not go
  // beyond it. Stale bytes remain outside, so the scissor must not change between opening a
  // stencil and the matching popClip().
  for (int y = scissor_.y; y < scissor_.y + scissor_.h; ++y) {
    std::memset(&mask[static_cast<size_t>(y) * width_ + scissor_.x], 0, static_cast<size_t>(scissor_.w));
  }
  return mask;
}

void Renderer::spareMask(std::vector<uint8_t>&& mask) {
  // popClip() may hand over the empty vector that stands for no clip; the size test keeps it out
  // of the pool.
  if (mask.size() == static_cast<size_t>(width_) * height_) spare_masks_.push_back(std::move(mask));
}

// Turns the finished mask into the current clip and saves the previous one for popClip(). While
// listing, hashes take the same path in place of masks.
void Renderer::endStencil(bool inverted) {
  if (listing_) {
    if (stencil_hashes_.empty()) return;
    const uint64_t mask = mix(stencil_hashes_.back(), inverted ? 2 : 1);
    stencil_hashes_.pop_back();
    if (!stencil_hashes_.empty()) stencil_hashes_.back() = mix(stencil_hashes_.back(), mask);
    clip_hash_stack_.push_back(clip_hash_);
    clip_hash_ = mix(clip_hash_, mask);
    return;
  }
  if (stencil_depth_ == 0) return;
  std::vector<uint8_t> mask = std::move(stencil_);
  --stencil_depth_;
  if (stencil_depth_ > 0) {
    stencil_ = std::move(stencil_stack_.back());
    stencil_stack_.pop_back();
    threshold_ = threshold_stack_.back();
    threshold_stack_.pop_back();
  }
  for (int y = scissor_.y; y < scissor_.y + scissor_.h; ++y) {
    const size_t row = static_cast<size_t>(y) * width_ + scissor_.x;
    uint8_t* m = &mask[row];
    // Inverting comes before the outer clip is applied; the other way round, pixels that the outer
    // clip hides would be opened.
    if (inverted) {
      for (int x = 0; x < scissor_.w; ++x) m[x] = m[x] != 0 ? 0 : 255;
    }
    if (!clip_.empty()) {
      const uint8_t* c = &clip_[row];
      for (int x = 0; x < scissor_.w; ++x) m[x] = c[x] != 0 ? m[x] : 0;
    }
  }
  // The old clip is pushed even when it is empty, so each popClip() finds its own entry.
  clip_stack_.push_back(std::move(clip_));
  clip_ = std::move(mask);
}

// A call without a matching endStencil() is ignored. The mask goes back to the pool, so nested
// clips in later frames need not allocate again.
void Renderer::popClip() {
  if (listing_) {
    if (clip_hash_stack_.empty()) return;
    clip_hash_ = clip_hash_stack_.back();
    clip_hash_stack_.pop_back();
    return;
  }
  if (clip_stack_.empty()) return;
  spareMask(std::move(clip_));
  clip_ = std::move(clip_stack_.back());
  clip_stack_.pop_back();
}

// Divides the alpha back out, rounding to nearest: 64 stored with alpha 128 gives (16320 + 64) /
// 128 = 128. A transparent pixel becomes black, which avoids a division by zero.
std::vector<uint8_t> Renderer::straightPixels() const {
  std::vector<uint8_t> out(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    const uint32_t a = pixels_[i + 3];
    out[i + 3] = static_cast<uint8_t>(a);
    for (int k = 0; k < 3; ++k) {
      out[i + k] = a == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, (pixels_[i + k] * 255 + a / 2) / a));
    }
  }
  return out;
}

// The caller owns the reference that comes with new and has to release it, as savePng() does.
Image* Renderer::makeImage() const {
  Image* image = new Image();
  const std::vector<uint8_t> pixels = straightPixels();
  image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width_, height_);
  return image;
}

bool Renderer::savePng(const std::string& path) const {
  Image* image = makeImage();
  const bool ok = image->saveToFile(path);
  image->release();
  return ok;
}

// Rows count from the top. The colour is unmultiplied as in straightPixels(), and a position
// outside the picture reads as transparent black.
Color4B Renderer::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  const uint32_t a = p[3];
  auto un = [a](uint32_t c) { return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return Color4B(un(p[0]), un(p[1]), un(p[2]), static_cast<uint8_t>(a));
}

}  // namespace vistrel
