// Golden pictures of the widgets: a scrolled list, a table view, a slider at
// 50 %, an edit box empty and typed, and a web view with its page.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/edit_box.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/slider.h"
#include "platform/engine/table_view.h"
#include "platform/engine/tests/golden.h"
#include "platform/engine/tests/widget_fixture.h"
#include "platform/engine/web_view.h"

namespace vistrel {
namespace {

// Draws widgets in a known state on a 400 x 300 canvas and compares the result with golden
// pictures. SetUp writes the bitmaps they use into the engine's writable folder and adds that
// folder to the search paths, so the tests can load them by short names. A test builds its widget
// under layer_, drives it with touches, typed text or frames where needed, and calls picture(),
// which renders that layer with a new renderer. Label metrics and the web page script are static,
// so they outlast a test unless reset.
constexpr float kWidth = 400;
constexpr float kHeight = 300;

// Writes a |w| x |h| PNG under the writable folder, coloured by |shade|.
void writePicture(const std::string& path, int w, int h, const std::function<Color4B(int, int)>& shade) {
  // The ASSERT macros return from the function they stand in, which must therefore be void. A
  // failure here ends only this helper, and SetUp carries on with its next line.
  Image image;
  std::vector<uint8_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color4B c = shade(x, y);
      pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  ASSERT_TRUE(image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), w, h));
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(image.saveToFile(path));
}

// A box with a border |b| wide: |edge| outside, |fill| inside.
std::function<Color4B(int, int)> framed(int w, int h, int b, Color4B edge, Color4B fill) {
  // Captures by value because the returned function outlives the arguments. With w = 60, h = 16
  // and b = 3, columns 0-2 and 57-59 and rows 0-2 and 13-15 get the edge colour, leaving a 54 x 10
  // fill.
  return [=](int x, int y) { return x < b || y < b || x >= w - b || y >= h - b ? edge : fill; };
}

class Rows : public TableViewDataSource {
 public:
  Size tableCellSizeForIndex(TableView*, ssize_t) override { return Size(300, 40); }
  ssize_t numberOfCellsInTableView(TableView*) override { return 20; }
  TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
    TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) cell = TableViewCell::create();
    // A dequeued cell still carries the children of the row it showed before. Emptying it also
    // guarantees that the colour layer added next is child 0, which the setPosition call below
    // relies on.
    cell->removeAllChildren();
    const uint8_t shade = idx % 2 == 0 ? 90 : 60;
    cell->addChild(LayerColor::create(Color4B(shade, shade, 120, 255), 296, 36));
    cell->getChildren()[0]->setPosition(2, 2);
    Label* label = Label::createWithSystemFont("Cell " + std::to_string(idx), "", 16);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(14, 20);
    cell->addChild(label);
    return cell;
  }
};

class WidgetPictureTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Text measured as the font draws it, as on a phone.
    Label::setMetrics(Label::Metrics::FREETYPE);
    const std::string dir = engine_.writablePath();
    // The names below are appended to dir as they are, so dir has to end in a separator. The tests
    // later ask for the same names without dir and depend on this search path.
    FileUtils::getInstance()->addSearchPath(dir, true);
    writePicture(dir + "Widgets/bar.png", 60, 16, framed(60, 16, 3, {40, 40, 40, 255}, {110, 110, 110, 255}));
    writePicture(dir + "Widgets/progress.png", 60, 16, framed(60, 16, 3, {20, 90, 30, 255}, {70, 190, 90, 255}));
    writePicture(dir + "Widgets/field.png", 60, 30, framed(60, 30, 2, {200, 200, 220, 255}, {45, 45, 70, 255}));
    writePicture(dir + "Widgets/thumb.png", 32, 32, [](int x, int y) {
      // Offsets from the centre are doubled to stay in integers: x = 0 gives -31 and x = 31 gives
      // 31. The limits are doubled too, so 32 stands for a radius of 16 pixels and 24 for 12.
      // Corner (0, 0) has r2 = 1922, above 1024, and is transparent; (0, 16) has 962 and falls in
      // the dark rim.
      const int dx = 2 * x + 1 - 32;
      const int dy = 2 * y + 1 - 32;
      const int r2 = dx * dx + dy * dy;
      if (r2 > 32 * 32) return Color4B(0, 0, 0, 0);
      return r2 > 24 * 24 ? Color4B(60, 60, 60, 255) : Color4B(245, 245, 245, 255);
    });
    // The low z-order keeps this backdrop behind widgets added later at the default order.
    layer_->addChild(LayerColor::create(Color4B(30, 40, 60, 255), kWidth, kHeight), -10);
  }

  void TearDown() override { Label::setMetrics(Label::Metrics::FIXED); }

  ::testing::AssertionResult picture(const std::string& name) {
    Renderer renderer(Size(kWidth, kHeight), 1);
    renderer.clear(Color4B(0, 0, 0, 255));
    renderer.render(layer_);
    return matchesGolden(renderer, name);
  }
};

TEST_F(WidgetPictureTest, ScrolledList) {
  ui::ScrollView* view = ui::ScrollView::create();
  view->setContentSize(Size(300, 200));
  view->setPosition(50, 50);
  view->setInnerContainerSize(Size(300, 400));
  for (int i = 0; i < 8; ++i) {
    const uint8_t shade = i % 2 == 0 ? 150 : 110;
    LayerColor* row = LayerColor::create(Color4B(shade, 80, 60, 255), 300, 46);
    // Rows are laid from the top of the 400-point container in steps of 50: row 0 starts at y =
    // 352 and row 7 at y = 2. Each is 46 high, which leaves a gap of 4.
    row->setPosition(0, 400 - 50.0f * (i + 1) + 2);
    Label* label = Label::createWithSystemFont("Row " + std::to_string(i), "", 18);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(12, 23);
    row->addChild(label);
    view->addChild(row);
  }
  layer_->addChild(view);
  testing::touchBegan(1, Vec2(150, 100));
  testing::touchMoved(1, Vec2(150, 190));
  testing::touchEnded(1, Vec2(150, 190));
  // The container is 200 taller than the view, so with its top showing it sits at y = -200; the
  // 90-point drag brings it to -110. The assertion stops the test before a picture of the wrong
  // offset is compared.
  ASSERT_EQ(view->getInnerContainerPosition(), Vec2(0, -110));
  EXPECT_TRUE(picture("scroll_view"));
}

TEST_F(WidgetPictureTest, TableView) {
  Rows rows;
  TableView* table = TableView::create(&rows, Size(300, 200));
  table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  table->setPosition(50, 50);
  layer_->addChild(table);
  table->reloadData();
  // 60 points are one and a half of the 40-point cells, so the picture shows cells cut by the
  // edges of the view. The offset is changed after reloadData() so that it starts from the loaded
  // layout.
  table->setContentOffset(table->getContentOffset() + Vec2(0, 60));
  EXPECT_TRUE(picture("table_view"));
}

TEST_F(WidgetPictureTest, SliderAtHalf) {
  ui::Slider* slider = ui::Slider::create();
  slider->loadBarTexture("Widgets/bar.png");
  slider->loadSlidBallTextures("Widgets/thumb.png");
  slider->loadProgressBarTexture("Widgets/progress.png");
  slider->setScale9Enabled(true);
  slider->setCapInsets(Rect(0, 0, 0, 0));
  slider->setContentSize(Size(300, 16));
  slider->setPosition(200, 150);
  slider->setPercent(50);
  layer_->addChild(slider);
  EXPECT_EQ(slider->getBallSize(), Size(32, 32));
  EXPECT_TRUE(picture("slider_50"));
}

TEST_F(WidgetPictureTest, EditBoxEmptyAndTyped) {
  ui::EditBox* box = ui::EditBox::create(Size(300, 50), ui::Scale9Sprite::create("Widgets/field.png"));
  box->setPosition(200, 150);
  box->setFont("", 20);
  box->setPlaceHolder("Enter Your Name");
  box->setPlaceholderFontColor(Color3B(224, 224, 224));
  box->setPlaceholderFontSize(16);
  box->setMaxLength(17);
  layer_->addChild(box);
  EXPECT_TRUE(picture("edit_box_empty"));
  testing::tap(Vec2(200, 150));
  // Twelve characters in 15 UTF-8 bytes, as three of them take two bytes each. Either count is
  // below the maximum of 17, so the limit does not cut the text.
  testing::typeText("Zoë Ångström");
  EXPECT_TRUE(picture("edit_box_typed"));
}

TEST_F(WidgetPictureTest, WebViewWithItsPage) {
  // The page has to be listed before it loads, since the view treats an unlisted URL as a failed
  // load.
  ui::WebView::setPages({{"https://pages.example/help", ui::WebPage{0.1, ui::WebPage::Outcome::FINISH, ""}}});
  ui::WebView* view = ui::WebView::create();
  view->setContentSize(Size(360, 240));
  view->setPosition(200, 150);
  layer_->addChild(view);
  view->loadURL("https://pages.example/help");
  ASSERT_TRUE(engine_.frames().runUntil(
      [&] {
        testing::settleWebViews();
        return view->getState() == ui::WebView::State::FINISHED;
      },
      2.0));
  // Clearing the script does not disturb the finished view: it looked its page up when the load
  // completed.
  ui::WebView::setPages({});
  EXPECT_TRUE(picture("web_view"));
}

}  // namespace
}  // namespace vistrel
