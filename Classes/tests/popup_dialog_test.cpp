// The generic dialog: its node tree in each form, and its input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/LoadingDialog.h"
#include "Classes/PopUpDialog.h"
#include "Classes/tests/dialog_fixture.h"

namespace dialogs_test {
namespace {

// Each generic dialog in these tests is created with this tag, and dialog() looks it up by the
// same number. The status dialog has a tag of its own, so the two can be told apart when both are
// on the layer.
constexpr int kDialogTag = 3211;

// The static helpers walk the dialog's tree from the outside in: dialog, dim layer, panel, then
// the parts, the cross, the separator and the row. They return pointers the tree owns, so a result
// must not be dereferenced once its dialog has been removed and freed. A part that is left out
// comes back as null, and the tests use that as the sign of its absence.
class PopUpDialogTest : public DialogTest {
 protected:
  // The cast passes a null through, so null means that no generic dialog is open; the input tests
  // check closing this way.
  PopUpDialog* dialog() const { return dynamic_cast<PopUpDialog*>(main_->getChildByTag(kDialogTag)); }
  // Searches by type instead of tag, because two dialogs may be open under the same tag. The order
  // is that of the layer's children, so a dialog opened later comes later.
  std::vector<PopUpDialog*> dialogs() const {
    std::vector<PopUpDialog*> out;
    for (Node* child : main_->getChildren()) {
      if (auto* d = dynamic_cast<PopUpDialog*>(child)) out.push_back(d);
    }
    return out;
  }
  // The portrait form has a second colour layer at z-order 1, so the z-order is what picks out the
  // layer that holds the panel.
  static LayerColor* dimOf(PopUpDialog* d) {
    for (Node* child : d->getChildren()) {
      if (child->getLocalZOrder() == 2) return dynamic_cast<LayerColor*>(child);
    }
    return nullptr;
  }
  // Needs a dialog whose dim layer exists, since the result of dimOf is used without a check.
  static Scale9Sprite* panelOf(PopUpDialog* d) {
    return dynamic_cast<Scale9Sprite*>(dimOf(d)->getChildByTag(PopUpDialog::kPanelTag));
  }
  // The panel's child tagged 10103 that shows |image|.
  static Scale9Sprite* partOf(PopUpDialog* d, const std::string& image) {
    for (Node* child : panelOf(d)->getChildren()) {
      auto* part = dynamic_cast<Scale9Sprite*>(child);
      // Header and body share one tag, so the picture's name has to decide between them.
      if (part != nullptr && part->getTag() == PopUpDialog::kHeaderAndBodyTag && part->getImageName() == image) {
        return part;
      }
    }
    return nullptr;
  }
  // The cross: the item of the panel's menu at z-order 50.
  static MenuItemSprite* crossOf(PopUpDialog* d) {
    for (Node* child : panelOf(d)->getChildren()) {
      // The button row is a Menu too, at z-order 100; the z-order keeps it from being taken for
      // the cross.
      if (dynamic_cast<Menu*>(child) != nullptr && child->getLocalZOrder() == 50) {
        return dynamic_cast<MenuItemSprite*>(child->getChildren()[0]);
      }
    }
    return nullptr;
  }
  static LayerColor* separatorOf(PopUpDialog* d) {
    for (Node* child : panelOf(d)->getChildren()) {
      if (child->getLocalZOrder() == 51) return dynamic_cast<LayerColor*>(child);
    }
    return nullptr;
  }
  // Null when the dialog has no buttons, as in the message-only form.
  static Menu* rowOf(PopUpDialog* d) {
    return dynamic_cast<Menu*>(panelOf(d)->getChildByTag(PopUpDialog::kButtonRowTag));
  }
  static MenuItemSprite* buttonOf(PopUpDialog* d, int tag) {
    // A missing row and a missing button both give null, so callers can ask for a button in any
    // form.
    Menu* row = rowOf(d);
    return row != nullptr ? dynamic_cast<MenuItemSprite*>(row->getChildByTag(tag)) : nullptr;
  }
  static std::string imageOf(Node* face) {
    // A face that is not a sprite gives an empty name, which fails a comparison with a picture's
    // name instead of crashing.
    auto* sprite = dynamic_cast<Sprite*>(face);
    return sprite != nullptr ? sprite->getImageName() : "";
  }
  // Relies on the text being the face's first child; a node put in before it would break the
  // lookup.
  static Label* labelOf(Node* face) { return dynamic_cast<Label*>(face->getChildren()[0]); }

  // A recording callback.
  PopUpDialog::Callback recorder() {
    // The callback holds the fixture's address, so a dialog that has it must not report after the
    // test has ended.
    return [this](POPUP_CALLBACK_TYPE code) { codes_.push_back(code); };
  }
  void showTwoButtons(const std::string& positive = "Yes", const std::string& negative = "No") {
    // The last argument chooses the portrait form; false keeps the dialog upright in the landscape
    // frame.
    PopUpDialog::createAndShowPopUpDialog("Title", "Message", positive, negative, recorder(), kDialogTag, false);
  }

  // Codes in the order they were reported, kept as int to compare with plain vectors. They add up
  // over several dialogs unless a test clears them.
  std::vector<int> codes_;
};

TEST_F(PopUpDialogTest, MessageOnlyDialogTree) {
  PopUpDialog::createAndShowPopUpDialog("Notice", "Hello there", kDialogTag);
  PopUpDialog* d = dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getLocalZOrder(), 5000);
  LayerColor* dim = dimOf(d);
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->getColor(), Color3B(0, 0, 0));
  EXPECT_EQ(dim->getOpacity(), 180);
  EXPECT_EQ(dim->getContentSize(), Size(960, 640));

  Scale9Sprite* panel = panelOf(d);
  ASSERT_NE(panel, nullptr);
  // 528 x 352: a dialog without buttons takes 0.55 of the frame each way, one with buttons 0.65.
  const Size p(960 * 0.55f, 640 * 0.55f);
  EXPECT_EQ(panel->getContentSize(), p);
  EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
  EXPECT_EQ(panel->getImageName(), "transparentbg.png");

  // The header is 1.2 x the close button's height.
  const float close_h = Sprite::create("SettingsScreen/Close_Button.png")->getContentSize().height;
  // Taken from the picture's real size, so the expected layout follows the picture if it is
  // replaced.
  const float h = 1.2f * close_h;
  Scale9Sprite* header = partOf(d, "Common/PopupHeader.png");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->getContentSize(), Size(p.width, h));
  // Half a header below the panel's top, so the header's upper edge meets the panel's.
  EXPECT_EQ(header->getPosition(), Vec2(p.width / 2, p.height - h / 2));
  auto* title = dynamic_cast<Label*>(header->getChildren()[0]);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Notice");
  EXPECT_EQ(title->getFontName(), "fonts/Lato-Heavy.ttf");
  EXPECT_FLOAT_EQ(title->getFontSize(), 30);  // base 15 at 960 wide
  EXPECT_EQ(title->getPosition(), Vec2(p.width / 2, h / 2));

  // What the header leaves of the panel's height; the body fills it from the bottom up.
  const float top = p.height - h;
  Scale9Sprite* body = partOf(d, "Common/Pop-up.png");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getContentSize(), Size(p.width, top));
  EXPECT_EQ(body->getPosition(), Vec2(p.width / 2, top / 2));
  auto* scroll = dynamic_cast<ScrollView*>(body->getChildByTag(PopUpDialog::kScrollViewTag));
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->getContentSize(), Size(p.width, top));
  EXPECT_EQ(scroll->getPosition(), Vec2(p.width / 2, top / 2 + 5));
  EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::VERTICAL);
  // The inner container is as large as the view, so a short message has nothing to scroll.
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(p.width, top));
  auto* message = dynamic_cast<Label*>(scroll->getInnerContainer()->getChildren()[0]);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->getString(), "Hello there");
  EXPECT_EQ(message->getFontName(), "fonts/Lato-Medium.ttf");
  // The label is 0.9 of the panel wide, here 475.2 of 528, whatever the length of the text.
  EXPECT_FLOAT_EQ(message->getContentSize().width, 0.9f * p.width);
  EXPECT_EQ(message->getPosition(), Vec2(p.width / 2, top / 2));

  // The cross overlaps the top-right corner; no row.
  MenuItemSprite* cross = crossOf(d);
  ASSERT_NE(cross, nullptr);
  const Size c = cross->getContentSize();
  EXPECT_EQ(cross->getPosition(), Vec2(p.width - 0.7f * c.width, p.height - 0.6f * c.height));
  EXPECT_EQ(imageOf(cross->getNormalImage()), "SettingsScreen/Close_Button.png");
  EXPECT_EQ(imageOf(cross->getSelectedImage()), "SettingsScreen/Close_Button_Pressed.png");
  // The X is looked up as the item's last child, so a child added after it would be found in its
  // place.
  auto* x = dynamic_cast<Label*>(cross->getChildren().back());
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->getString(), "X");
  EXPECT_FLOAT_EQ(x->getFontSize(), 32);
  EXPECT_EQ(rowOf(d), nullptr);
  EXPECT_EQ(separatorOf(d), nullptr);
  EXPECT_EQ(d->getButtonRowHeight(), 0);
}

// Each form's row: which buttons, their pictures, the cross and the separator.
struct RowCase {
  // Used for the trace, so that a failure names its row of the table.
  const char* name;
  const char* positive;
  const char* negative;
  // Selects the creating function: true for the Facebook form, false for the plain one.
  bool facebook;
  const char* positive_normal;  // "" when there is no positive button
  const char* positive_selected;
  const char* negative_normal;
  const char* negative_selected;
  Color3B separator;
};

// These two colours must stay above kRows: objects of one source file are initialized in order,
// and the table copies them.
const Color3B kPurple(51, 0, 102);
const Color3B kBlue(100, 149, 237);

// The rate pictures need the exact text "Rate Now": another case or a trailing space gives the
// ordinary ones. In the Facebook form the Facebook picture goes to the positive button when there
// are two and to the negative one when it is alone, while a lone positive button keeps the
// ordinary picture.
const RowCase kRows[] = {
    {"two", "Yes", "No", false, "HomeScreen/Button_1.png", "HomeScreen/Button_1.png", "HomeScreen/Button_2.png",
     "HomeScreen/Button_2.png", kPurple},
    {"rate", "Rate Now", "Rate Later", false, "HomeScreen/Button_2.png", "HomeScreen/Button_2.png",
     "HomeScreen/Wedgets_Share.png", "HomeScreen/Wedgets_Share.png", kPurple},
    {"rate_other_case", "rate now", "Rate Later", false, "HomeScreen/Button_1.png", "HomeScreen/Button_1.png",
     "HomeScreen/Button_2.png", "HomeScreen/Button_2.png", kPurple},
    {"rate_spaces", "Rate Now ", "Rate Later", false, "HomeScreen/Button_1.png", "HomeScreen/Button_1.png",
     "HomeScreen/Button_2.png", "HomeScreen/Button_2.png", kPurple},
    {"positive_only", "OK", "", false, "HomeScreen/Button_1.png", "HomeScreen/Button_1_Pressed.png", "", "",
     kPurple},
    {"negative_only", "", "Close", false, "", "", "HomeScreen/Button_1.png", "HomeScreen/Button_1_Pressed.png",
     kPurple},
    {"facebook_both", "Login", "Later", true, "SplashScreen/Fb.png", "SplashScreen/Fb.png",
     "HomeScreen/Button_1.png", "HomeScreen/Button_1_Pressed.png", kBlue},
    {"facebook_positive_only", "Login", "", true, "HomeScreen/Button_1.png", "HomeScreen/Button_1_Pressed.png",
     "", "", kBlue},
    {"facebook_negative_only", "", "Login", true, "", "", "SplashScreen/Fb.png", "SplashScreen/Fb.png", kBlue},
};

TEST_F(PopUpDialogTest, ButtonRowsOfEachForm) {
  for (const RowCase& row_case : kRows) {
    SCOPED_TRACE(row_case.name);
    if (row_case.facebook) {
      PopUpDialog::createAndShowPopUpDialogWithFacebookButton("T", "M", row_case.positive, row_case.negative,
                                                              recorder(), kDialogTag);
    } else {
      PopUpDialog::createAndShowPopUpDialog("T", "M", row_case.positive, row_case.negative, recorder(),
                                            kDialogTag, false);
    }
    PopUpDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    const Size p = panelOf(d)->getContentSize();
    // 624 x 416.
    EXPECT_EQ(p, Size(960 * 0.65f, 640 * 0.65f));
    MenuItemSprite* positive = buttonOf(d, PopUpDialog::kPositiveTag);
    MenuItemSprite* negative = buttonOf(d, PopUpDialog::kNegativeTag);
    // The expected buttons are read from the picture columns, where an empty name stands for no
    // button.
    const bool has_positive = *row_case.positive_normal != '\0';
    const bool has_negative = *row_case.negative_normal != '\0';
    // Stops the test on a mismatch, because the checks below dereference the buttons that the
    // table promises.
    ASSERT_EQ(positive != nullptr, has_positive);
    ASSERT_EQ(negative != nullptr, has_negative);
    if (has_positive) {
      EXPECT_EQ(imageOf(positive->getNormalImage()), row_case.positive_normal);
      EXPECT_EQ(imageOf(positive->getSelectedImage()), row_case.positive_selected);
      EXPECT_EQ(labelOf(positive->getNormalImage())->getString(), row_case.positive);
    }
    if (has_negative) {
      EXPECT_EQ(imageOf(negative->getNormalImage()), row_case.negative_normal);
      EXPECT_EQ(imageOf(negative->getSelectedImage()), row_case.negative_selected);
      EXPECT_EQ(labelOf(negative->getNormalImage())->getString(), row_case.negative);
    }
    // The cross completes a row of one.
    EXPECT_EQ(crossOf(d) != nullptr, !(has_positive && has_negative));

    Menu* row = rowOf(d);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getLocalZOrder(), 100);
    // Widths add up along the row, while the height is that of one button: the positive one if it
    // exists, otherwise the negative one.
    Size row_size = (has_positive ? positive : negative)->getContentSize();
    if (has_positive && has_negative) row_size.width += negative->getContentSize().width;
    EXPECT_FLOAT_EQ(d->getButtonRowHeight(), row_size.height);
    EXPECT_EQ(row->getPosition(), Vec2(p.width / 2, 0.7f * row_size.height));
    // Equal gaps: left margin, between the buttons, right margin.
    const int count = (has_positive ? 1 : 0) + (has_negative ? 1 : 0);
    // Two buttons leave three gaps and one leaves two. With 200-wide buttons on the 624-wide panel
    // that is (624 - 400) / 3, about 74.67, or (624 - 200) / 2 = 212.
    const float gap = (p.width - row_size.width) / static_cast<float>(count + 1);
    Node* panel = panelOf(d);
    // The items are children of the row and not of the panel, so their corners go through world
    // space to be measured from the panel's left edge.
    auto left_of = [&](Node* item) { return panel->convertToNodeSpace(item->getParent()->convertToWorldSpace(
                                                 item->getBoundingBox().origin)).x; };
    // The negative button stands leftmost when it exists, so it is the one that shows the left
    // margin.
    Node* first = has_negative ? static_cast<Node*>(negative) : positive;
    EXPECT_NEAR(left_of(first), gap, 0.01);
    if (count == 2) {
      EXPECT_NEAR(left_of(positive) - (left_of(negative) + negative->getContentSize().width), gap, 0.01);
      EXPECT_NEAR(p.width - (left_of(positive) + positive->getContentSize().width), gap, 0.01);
    }

    LayerColor* line = separatorOf(d);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getColor(), row_case.separator);
    EXPECT_EQ(line->getOpacity(), 255);
    EXPECT_EQ(line->getContentSize(), Size(0.96f * p.width, 4));
    EXPECT_EQ(line->getPosition(), Vec2(p.width / 2 - 0.48f * p.width, 1.5f * row_size.height));

    // The message area leaves room for the row.
    const float top = p.height - partOf(d, "Common/PopupHeader.png")->getContentSize().height;
    // With the view's position as its centre, it runs from 40 above the row's height to 5 below
    // the header: 40 + 5 is the 45 taken off here, and the position below is g / 2 + row height +
    // 40.
    const float g = top - (row_size.height + 5 + 40);
    Node* scroll = partOf(d, "Common/Pop-up.png")->getChildByTag(PopUpDialog::kScrollViewTag);
    EXPECT_EQ(scroll->getContentSize(), Size(p.width, g));
    EXPECT_EQ(scroll->getPosition(), Vec2(p.width / 2, g / 2 + 5 + row_size.height + 5 + 30));
    // All rows use one tag, so this dialog has to go before dialog() can find the next one.
    d->removeFromParent();
  }
}

TEST_F(PopUpDialogTest, TwoButtonsPutTheNegativeOnTheLeft) {
  showTwoButtons();
  PopUpDialog* d = dialog();
  EXPECT_LT(centreOf(buttonOf(d, PopUpDialog::kNegativeTag)).x, centreOf(buttonOf(d, PopUpDialog::kPositiveTag)).x);
}

TEST_F(PopUpDialogTest, FaceWidthsFollowTheLabel) {
  showTwoButtons();
  PopUpDialog* d = dialog();
  // Fixed metrics: a character of the base-15 font (30 here) is 18 wide.
  for (const char* text : {"12345678", "1234567890", "12345678901"}) {
    SCOPED_TRACE(text);
    Scale9Sprite* face = d->getSpriteWithText(text, "HomeScreen/Button_1.png");
    const Size label = labelOf(face)->getContentSize();
    // The two rules meet at the limit: a label 180 wide plus 20 is 200, so the face does not jump
    // in width as its text grows.
    const float expected = label.width > 180 ? label.width + 20 : 200;
    EXPECT_FLOAT_EQ(face->getContentSize().width, expected);
    EXPECT_FLOAT_EQ(face->getContentSize().height, label.height + 25);
    EXPECT_EQ(labelOf(face)->getPosition(), Vec2(expected / 2, (label.height + 25) / 2));
  }
  // 144 and 180 wide give 200, 198 gives 218.
  EXPECT_FLOAT_EQ(d->getSpriteWithText("12345678", "x")->getContentSize().width, 200);
  EXPECT_FLOAT_EQ(d->getSpriteWithText("1234567890", "x")->getContentSize().width, 200);
  EXPECT_FLOAT_EQ(d->getSpriteWithText("12345678901", "x")->getContentSize().width, 218);

  // Facebook faces: base 13 (26 here), a character 15.6 wide.
  for (const char* text : {"Login", "123456789012", "12345678901234"}) {
    SCOPED_TRACE(text);
    Scale9Sprite* face = d->getFacebookSpriteWithText(text, "SplashScreen/Fb.png");
    const Size t = labelOf(face)->getContentSize();
    // The three texts each reach a different branch: 5 characters are 78 wide and get the fixed
    // 200, 12 are 187.2 and get 374.4, 14 are 218.4 and get 327.6. The longest text thus has a
    // narrower face than the middle one.
    Size expected(200, t.height + 75);
    // The larger limit has to be tested first, as a label over 200 is also over 180.
    if (t.width > 200) {
      expected = Size(1.5f * t.width, 2 * t.height + 20);
    } else if (t.width > 180) {
      expected = Size(2 * t.width, 2 * t.height);
    }
    EXPECT_EQ(face->getContentSize(), expected);
    EXPECT_EQ(labelOf(face)->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(labelOf(face)->getPosition(), Vec2(0.25f * expected.width, 0.5f * expected.height));
  }
}

TEST_F(PopUpDialogTest, EmptyTextsLeaveTheirPartsOut) {
  // Both button texts empty: the cross, no row, the message over the whole body.
  PopUpDialog::createAndShowPopUpDialog("T", "M", "", "", recorder(), kDialogTag, false);
  PopUpDialog* d = dialog();
  // With both texts empty the dialog takes the smaller message-only size, although it was made by
  // the call for buttons.
  EXPECT_EQ(panelOf(d)->getContentSize(), Size(960 * 0.55f, 640 * 0.55f));
  EXPECT_EQ(rowOf(d), nullptr);
  EXPECT_EQ(separatorOf(d), nullptr);
  EXPECT_NE(crossOf(d), nullptr);
  EXPECT_EQ(d->getButtonRowHeight(), 0);
  Scale9Sprite* body = partOf(d, "Common/Pop-up.png");
  EXPECT_EQ(body->getChildByTag(PopUpDialog::kScrollViewTag)->getContentSize(), body->getContentSize());
  d->removeFromParent();

  // An empty title: no header, the loading picture, the body fills the panel.
  PopUpDialog::createAndShowPopUpDialog("", "M", kDialogTag);
  d = dialog();
  // The title decides the panel's picture: with one it is transparentbg.png, as in the
  // message-only test.
  EXPECT_EQ(panelOf(d)->getImageName(), "9loading.png");
  EXPECT_EQ(partOf(d, "Common/PopupHeader.png"), nullptr);
  EXPECT_EQ(partOf(d, "Common/Pop-up.png")->getContentSize(), panelOf(d)->getContentSize());
  d->removeFromParent();

  // An empty message: no body, no scroll view.
  PopUpDialog::createAndShowPopUpDialog("T", "", kDialogTag);
  d = dialog();
  EXPECT_NE(partOf(d, "Common/PopupHeader.png"), nullptr);
  EXPECT_EQ(partOf(d, "Common/Pop-up.png"), nullptr);
}

TEST_F(PopUpDialogTest, ALongMessageScrollsFromTheTop) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "A long line of the message that wraps. ";
  PopUpDialog::createAndShowPopUpDialog("T", text, kDialogTag);
  PopUpDialog* d = dialog();
  auto* scroll = dynamic_cast<ScrollView*>(partOf(d, "Common/Pop-up.png")->getChildByTag(PopUpDialog::kScrollViewTag));
  auto* label = dynamic_cast<Label*>(scroll->getInnerContainer()->getChildren()[0]);
  const float g = scroll->getContentSize().height;
  // Makes sure the text really overflows the view; otherwise the sizes checked below would belong
  // to the short form.
  ASSERT_GT(label->getContentSize().height, g);
  // The label sits in the middle of the inner container, so the extra 20 leaves 10 above and 10
  // below it.
  const float inner = label->getContentSize().height + 20;
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(scroll->getContentSize().width, inner));
  EXPECT_EQ(label->getPosition(), Vec2(scroll->getContentSize().width / 2, inner / 2));
  engine_.frames().advanceSeconds(0.5);
  // At the top: the container's top edge meets the box's.
  EXPECT_NEAR(scroll->getInnerContainerPosition().y, g - inner, 0.01);
}

TEST_F(PopUpDialogTest, PortraitVariant) {
  PopUpDialog::createAndShowPopUpDialog("T", "M", "Yes", "No", recorder(), kDialogTag, true);
  PopUpDialog* d = dialog();
  EXPECT_TRUE(d->isPortrait());
  // Both sides come from the frame's 640 side: 576 wide and 332.8 high.
  EXPECT_EQ(panelOf(d)->getContentSize(), Size(0.9f * 640, 0.65f * 640 * 0.8f));
  // In this form the dim layer still holds the panel but is transparent; the cover below it does
  // the darkening.
  EXPECT_EQ(dimOf(d)->getOpacity(), 0);
  auto* cover = dynamic_cast<LayerColor*>(d->getChildByTag(PopUpDialog::kPortraitLayerTag));
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->getLocalZOrder(), 1);
  // 1024 x 1536, shifted down by 0.35 of its height, 537.6.
  EXPECT_EQ(cover->getContentSize(), Size(1.6f * 640, 1.6f * 960));
  EXPECT_EQ(cover->getPosition(), Vec2(0, -0.35f * 1.6f * 960));
  EXPECT_EQ(cover->getOpacity(), 180);
  EXPECT_EQ(d->getRotation(), -90);
}

// --- input ---------------------------------------------------------------------

TEST_F(PopUpDialogTest, EachControlReportsItsCode) {
  struct Case {
    const char* name;
    // Takes the fixture and the open dialog, so that one loop can drive taps, keys and drags
    // alike.
    std::function<void(PopUpDialogTest*, PopUpDialog*)> act;
    int code;
    // Click sounds expected: one for a button, none for a dismissal.
    int clicks;
  };
  const Case cases[] = {
      {"positive", [](PopUpDialogTest*, PopUpDialog* d) { vistrel::testing::tap(centreOf(buttonOf(d, PopUpDialog::kPositiveTag))); },
       POPUP_CALLBACK_POSITIVE, 1},
      {"negative", [](PopUpDialogTest*, PopUpDialog* d) { vistrel::testing::tap(centreOf(buttonOf(d, PopUpDialog::kNegativeTag))); },
       POPUP_CALLBACK_NEGATIVE, 1},
      {"back key", [](PopUpDialogTest*, PopUpDialog*) { vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK); },
       POPUP_CALLBACK_DISMISSED, 0},
      {"touch outside", [](PopUpDialogTest*, PopUpDialog*) { vistrel::testing::tap(Vec2(20, 20)); }, POPUP_CALLBACK_DISMISSED, 0},
      {"touch from inside to outside",
       [](PopUpDialogTest*, PopUpDialog*) {
         // On the header: the message area is a scroll view that takes its own drags.
         vistrel::testing::touchBegan(0, Vec2(480, 500));
         vistrel::testing::touchMoved(0, Vec2(20, 20));
         // The touch begins on the panel and still dismisses, so it is the place of release that
         // counts.
         vistrel::testing::touchEnded(0, Vec2(20, 20));
       },
       POPUP_CALLBACK_DISMISSED, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Codes and sounds start from nothing in each case, so the exact comparisons below also catch
    // a code reported twice.
    codes_.clear();
    AudioEngine::getInstance()->reset();
    showTwoButtons();
    c.act(this, dialog());
    EXPECT_EQ(codes_, std::vector<int>{c.code});
    EXPECT_EQ(clicks(), c.clicks);
    EXPECT_EQ(dialog(), nullptr);
    // A frame passes before the next dialog opens, so what the closed one left until the end of
    // the frame is done with.
    engine_.frames().stepFrame();
  }
  // The cross: a row of one shows it; no sound.
  codes_.clear();
  AudioEngine::getInstance()->reset();
  // The dialog with two buttons has no cross, hence the single one here.
  PopUpDialog::createAndShowPopUpDialog("T", "M", "OK", "", recorder(), kDialogTag, false);
  vistrel::testing::tap(centreOf(crossOf(dialog())));
  EXPECT_EQ(codes_, std::vector<int>{POPUP_CALLBACK_CROSS});
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(PopUpDialogTest, AThirdButtonReportsThird) {
  showTwoButtons();
  // Fetched before the tag changes, as the lookup by the positive tag would no longer find it. The
  // test shows that the code is chosen from the item's tag at the time of the tap.
  MenuItemSprite* item = buttonOf(dialog(), PopUpDialog::kPositiveTag);
  item->setTag(PopUpDialog::kThirdTag);
  vistrel::testing::tap(centreOf(item));
  EXPECT_EQ(codes_, std::vector<int>{POPUP_CALLBACK_THIRD});
}

TEST_F(PopUpDialogTest, ATouchInsideThePanelDoesNothing) {
  // Records in behind_ what gets past the dialog to the screen.
  listenBehind();
  showTwoButtons();
  vistrel::testing::tap(Vec2(480, 330));  // the message
  vistrel::testing::tap(Vec2(480, 500));  // the header
  // The panel is 624 x 416 around (480, 320), so it covers x from 168 to 792 and y from 112 to
  // 528, and this point is just inside.
  vistrel::testing::tap(Vec2(200, 150));  // the panel's lower-left part
  EXPECT_TRUE(codes_.empty());
  EXPECT_NE(dialog(), nullptr);
  EXPECT_TRUE(behind_.empty());
}

TEST_F(PopUpDialogTest, EveryKeyAndTouchIsSwallowed) {
  listenBehind();
  PopUpDialog::createAndShowPopUpDialog("T", "M", kDialogTag);
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_MENU);
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_ENTER);
  vistrel::testing::tap(Vec2(480, 320));
  EXPECT_TRUE(behind_.empty());
  EXPECT_NE(dialog(), nullptr);
  // The back key closes the dialog without a callback; then keys reach the screen.
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_EQ(dialog(), nullptr);
  // The key that closes the dialog is used up by it and does not also reach the screen.
  EXPECT_TRUE(behind_.empty());
  engine_.frames().stepFrame();
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_MENU);
  EXPECT_EQ(behind_, std::vector<std::string>{"key"});
}

TEST_F(PopUpDialogTest, WithoutACallbackButtonsCloseSilently) {
  PopUpDialog::createAndShowPopUpDialog("T", "M", "Yes", "No", nullptr, kDialogTag, false);
  vistrel::testing::tap(centreOf(buttonOf(dialog(), PopUpDialog::kPositiveTag)));
  EXPECT_EQ(dialog(), nullptr);
  // With a callback the same tap makes one click; without one it makes none.
  EXPECT_EQ(clicks(), 0);
  PopUpDialog::createAndShowPopUpDialog("T", "M", kDialogTag);
  vistrel::testing::tap(Vec2(10, 10));
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(PopUpDialogTest, AButtonWhoseCallbackOpensADialogClosesOnlyItself) {
  PopUpDialog::createAndShowPopUpDialog(
      "T", "M", "Yes", "No",
      [this](POPUP_CALLBACK_TYPE code) {
        codes_.push_back(code);
        // The new dialog has the tag of the one being closed, so closing by a lookup of the tag
        // could hit the wrong one.
        PopUpDialog::createAndShowPopUpDialog("Next", "M", kDialogTag);
      },
      kDialogTag, false);
  PopUpDialog* first = dialog();
  vistrel::testing::tap(centreOf(buttonOf(first, PopUpDialog::kPositiveTag)));
  ASSERT_EQ(dialogs().size(), 1u);
  // After the tap the old pointer is compared by address and not dereferenced, since its dialog
  // has left the tree.
  EXPECT_NE(dialogs()[0], first);
  EXPECT_EQ(partOf(dialogs()[0], "Common/PopupHeader.png")->getChildren()[0]->getTypeName(), std::string("Label"));
  engine_.frames().stepFrame();

  // From the cross: removal first, then the callback's dialog stays.
  dialogs()[0]->removeFromParent();
  PopUpDialog::createAndShowPopUpDialog(
      "T", "M", "OK", "",
      [](POPUP_CALLBACK_TYPE) { PopUpDialog::createAndShowPopUpDialog("Next", "M", kDialogTag); }, kDialogTag,
      false);
  first = dialog();
  vistrel::testing::tap(centreOf(crossOf(first)));
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_NE(dialogs()[0], first);
}

TEST_F(PopUpDialogTest, WithTwoDialogsTheNewerOneCloses) {
  PopUpDialog::createAndShowPopUpDialog("Older", "M", kDialogTag);
  PopUpDialog* older = dialog();
  showTwoButtons();
  ASSERT_EQ(dialogs().size(), 2u);
  // Index 1 is the newer dialog, as children of equal z-order keep the order in which they were
  // added.
  PopUpDialog* newer = dialogs()[1];
  vistrel::testing::tap(centreOf(buttonOf(newer, PopUpDialog::kNegativeTag)));
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_EQ(dialogs()[0], older);
  // With the newer dialog gone the older one takes input again, and the back key closes it.
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(PopUpDialogTest, WithoutAMainLayerNothingIsShown) {
  Scene* bare = Scene::create();
  Director::getInstance()->replaceScene(bare);
  engine_.frames().stepFrame();
  // The count before any dialog is asked for; the same count after all three creating calls shows
  // that none attached itself.
  ASSERT_EQ(bare->getChildren().size(), 1u);
  PopUpDialog::createAndShowPopUpDialog("T", "M", kDialogTag);
  PopUpDialog::createAndShowPopUpDialog("T", "M", "Yes", "No", recorder(), kDialogTag, false);
  PopUpDialog::createAndShowPopUpDialogWithFacebookButton("T", "M", "Yes", "No", recorder(), kDialogTag);
  EXPECT_EQ(bare->getChildren().size(), 1u);
  // Freed with the frame; the sanitizer build checks that nothing leaks.
  engine_.frames().stepFrame();
}

TEST_F(PopUpDialogTest, AGenericDialogOverTheStatusDialogTakesInputFirst) {
  // The pointer is not kept: the status dialog puts itself on the main layer, where the checks
  // below find it by its tag.
  new LoadingDialog("Connecting", false);
  showTwoButtons();
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_EQ(codes_, std::vector<int>{POPUP_CALLBACK_DISMISSED});
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_NE(main_->getChildByTag(LoadingDialog::kDialogTag), nullptr);

  showTwoButtons();
  vistrel::testing::tap(centreOf(buttonOf(dialog(), PopUpDialog::kPositiveTag)));
  // The codes were not cleared, so the dismissal from the first dialog is still in front.
  EXPECT_EQ(codes_, (std::vector<int>{POPUP_CALLBACK_DISMISSED, POPUP_CALLBACK_POSITIVE}));
  EXPECT_NE(main_->getChildByTag(LoadingDialog::kDialogTag), nullptr);
  // Now the status dialog is alone on the layer, and the back key leaves it open.
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_NE(main_->getChildByTag(LoadingDialog::kDialogTag), nullptr);
}

}  // namespace
}  // namespace dialogs_test
