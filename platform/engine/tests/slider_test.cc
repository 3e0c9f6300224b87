// ui::Slider: the percent from the finger's position, the touch area, and
// what is reported.
#include "platform/engine/slider.h"

#include "platform/engine/tests/widget_fixture.h"

namespace vistrel {
namespace {

using testing::touchBegan;
using testing::touchEnded;
using testing::touchMoved;

class SliderTest : public WidgetTest {
 protected:
  // A bar of 200 x 6 centred at (400, 300) with a 30 x 40 thumb: the touch
  // area is x 300..500, y 280..320.
  ui::Slider* addSlider() {
    ui::Slider* slider = ui::Slider::create();
    slider->loadBarTexture("PrivateTableScreen/SelectBet_Base.png");
    slider->loadSlidBallTextures("PrivateTableScreen/SelectBet_Button.png");
    slider->loadProgressBarTexture("PrivateTableScreen/SelectBet_Base1.png");
    slider->setScale9Enabled(true);
    slider->setCapInsets(Rect(0, 0, 0, 0));
    slider->setContentSize(Size(200, 6));
    slider->setBallSize(Size(30, 40));
    slider->setPosition(400, 300);
    slider->setPercent(50);
    slider->addEventListener([this, slider](Ref* sender, ui::Slider::EventType type) {
      EXPECT_EQ(sender, slider);
      reports_.push_back(static_cast<int>(type) * 1000 + slider->getPercent());
    });
    layer_->addChild(slider);
    return slider;
  }

  std::vector<int> reports_;
};

TEST_F(SliderTest, ATouchSetsThePercentFromItsPlaceAlongTheBar) {
  struct Case {
    Vec2 at;
    int percent;
    bool reported;
  };
  const std::vector<Case> cases = {
      {{300, 300}, 0, true},    {{500, 300}, 100, true}, {{350, 318}, 25, true},
      {{302, 282}, 1, true},    {{448, 300}, 74, true},  {{400, 300}, 50, true},
      {{400, 300}, 50, false},  // no change, no report
      {{250, 300}, 50, false},  // left of the bar
      {{400, 325}, 50, false},  // above the thumb's height
  };
  ui::Slider* slider = addSlider();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    reports_.clear();
    testing::tap(c.at);
    EXPECT_EQ(slider->getPercent(), c.percent);
    EXPECT_EQ(reports_.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(reports_[0], c.percent);  // type 0
    }
  }
}

TEST_F(SliderTest, ADragFollowsTheFingerClampedAndSettingReportsNothing) {
  ui::Slider* slider = addSlider();
  touchBegan(1, Vec2(350, 300));
  touchMoved(1, Vec2(900, 600));  // off the bar: clamped, still the slider's
  touchMoved(1, Vec2(-40, 300));
  touchEnded(1, Vec2(450, 300));
  EXPECT_EQ((std::vector<int>{25, 100, 0, 75}), reports_);

  reports_.clear();
  slider->setPercent(150);
  EXPECT_EQ(slider->getPercent(), 100);
  slider->setPercent(-3);
  EXPECT_EQ(slider->getPercent(), 0);
  EXPECT_TRUE(reports_.empty());

  slider->setEnabled(false);
  testing::tap(Vec2(400, 300));
  EXPECT_EQ(slider->getPercent(), 0);
}

}  // namespace
}  // namespace vistrel
