// ui::Slider: a bar with a thumb that the finger moves from 0 to 100 percent.
#ifndef PLATFORM_ENGINE_SLIDER_H_
#define PLATFORM_ENGINE_SLIDER_H_

#include <functional>
#include <string>

#include "platform/engine/event_listener.h"
#include "platform/engine/node.h"

namespace vistrel {

class Sprite;

namespace ui {

class Scale9Sprite;

// The percent runs along the bar's width from its left end. A touch that
// begins in the touch area (the bar's width by the thumb's height, centred
// on the bar) is the slider's: it sets the percent from the finger's x as
// it begins, moves and ends, and each change is reported. Setting the
// percent in code reports nothing. The content size is the bar's picture
// size, or with nine-slice on whatever it is set to. Main thread only.
class Slider : public Node {
 public:
  enum class EventType { ON_PERCENTAGE_CHANGED = 0 };
  using Callback = std::function<void(Ref* sender, EventType type)>;

  static Slider* create();
  Slider();
  ~Slider() override;
  bool init() override;
  const char* getTypeName() const override { return "Slider"; }
  void describeContent(std::string& out) const override;

  // The pictures; an empty name leaves a part undrawn.
  void loadBarTexture(const std::string& file);
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "");
  void loadProgressBarTexture(const std::string& file);
  const std::string& getBarTexture() const { return bar_file_; }
  const std::string& getBallTexture() const { return ball_file_; }
  const std::string& getProgressBarTexture() const { return progress_file_; }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  // Insets of the bar's and the progress bar's nine-slice.
  void setCapInsets(const Rect& insets);
  void setCapInsetsBarRenderer(const Rect& insets);
  void setCapInsetProgressBarRenderer(const Rect& insets);
  const Rect& getCapInsetsBarRenderer() const { return bar_insets_; }
  const Rect& getCapInsetsProgressBarRenderer() const { return progress_insets_; }

  // 0 to 100; values outside are clamped.
  void setPercent(int percent);
  int getPercent() const { return percent_; }
  void addEventListener(Callback callback) { callback_ = std::move(callback); }

  // The thumb's size (its picture's unless set); its height sets the touch
  // area's.
  void setBallSize(const Size& size);
  Size getBallSize() const;
  void setContentSize(const Size& size) override;
  // The touch area in the slider's own space.
  Rect getTouchArea() const;
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }

  void onEnter() override;

 private:
  // Sets the percent from a touch at |world| and reports a change.
  void slideTo(const Vec2& world);
  // Replaces a nine-slice part with one of |file| (none for an empty name).
  void loadPart(Scale9Sprite*& part, const std::string& file, const Rect& insets, int local_z);
  // Places the bar, the progress up to the percent and the thumb on it.
  void layoutParts();

  std::string bar_file_;
  std::string ball_file_;
  std::string ball_pressed_file_;
  std::string ball_disabled_file_;
  std::string progress_file_;
  bool scale9_ = false;
  Rect bar_insets_;
  Rect progress_insets_;
  Size ball_size_;
  Scale9Sprite* bar_ = nullptr;
  Scale9Sprite* progress_ = nullptr;
  Sprite* ball_ = nullptr;
  int percent_ = 0;
  bool enabled_ = true;
  Callback callback_;
  EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace ui
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SLIDER_H_
