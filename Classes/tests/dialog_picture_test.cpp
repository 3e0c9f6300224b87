// Golden pictures of the dialogs in each form, drawn with the fonts' own
// metrics over a plain screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/LoadingDialog.h"
#include "Classes/PopUpDialog.h"
#include "Classes/tests/dialog_fixture.h"
#include "platform/engine/tests/golden.h"

namespace dialogs_test {
namespace {

// Draws each form over one shared backdrop. A form is shown, drawn, compared and removed before
// the next, so the forms of a test do not appear in each other's pictures.
class DialogPictureTest : public DialogTest {
 protected:
  void SetUp() override {
    // Has to run first: it creates main_, which the backdrop is added to, and sets the fixed
    // metrics that the next line replaces. The base TearDown puts the fixed metrics back.
    DialogTest::SetUp();
    Label::setMetrics(Label::Metrics::FREETYPE);
    // A screen behind, so the dimming shows.
    main_->addChild(LayerColor::create(Color4B(40, 110, 60, 255)), -1);
    Label* behind = Label::createWithTTF("The screen behind", "fonts/Lato-Heavy.ttf", 40);
    behind->setPosition(480, 600);
    // Order -1 keeps the backdrop under the dialogs and out of the clean-up in expectPicture,
    // which removes only children above 0.
    main_->addChild(behind, -1);
  }

  // Shows one form, lets its scroll settle and compares the picture.
  void expectPicture(const std::string& name, const std::function<void()>& show) {
    SCOPED_TRACE(name);
    show();
    engine_.frames().advanceSeconds(0.25);
    Renderer renderer(Size(960, 640), 0.5f);
    renderer.clear(Color4B(0, 0, 0, 255));
    renderer.render(scene_);
    EXPECT_TRUE(matchesGolden(renderer, name));
    // Loops over a copy, because removeFromParent changes the layer's own list of children and
    // would upset a loop running over it.
    for (Node* child : std::vector<Node*>(main_->getChildren())) {
      // This relies on a dialog being a child of main_ with a positive order; one placed elsewhere
      // would stay and show up in the next picture.
      if (child->getLocalZOrder() > 0) child->removeFromParent();
    }
    engine_.frames().stepFrame();
  }
};

constexpr int kTag = 3211;
const char* const kMessage = "Sorry, you cannot sit at this table\n because you have don't have enough chips.";

TEST_F(DialogPictureTest, GenericDialogForms) {
  // An empty callback is enough, since no button is pressed while a picture is taken.
  const PopUpDialog::Callback none;
  expectPicture("popup_message_only", [] { PopUpDialog::createAndShowPopUpDialog("Notice", kMessage, kTag); });
  expectPicture("popup_two_buttons", [&] {
    PopUpDialog::createAndShowPopUpDialog("Leave table", "Do you really want to leave?", "Yes", "No", none, kTag,
                                          false);
  });
  expectPicture("popup_rate_now", [&] {
    PopUpDialog::createAndShowPopUpDialog("Rate us", "Enjoying the game?", "Rate Now", "Rate Later", none, kTag,
                                          false);
  });
  // An empty label means that button is left out. This form and the next drop one side each, and
  // "popup_no_buttons" drops both, so each layout gets its own picture.
  expectPicture("popup_positive_only", [&] {
    PopUpDialog::createAndShowPopUpDialog("Notice", kMessage, "OK", "", none, kTag, false);
  });
  expectPicture("popup_negative_only", [&] {
    PopUpDialog::createAndShowPopUpDialog("Notice", kMessage, "", "Close", none, kTag, false);
  });
  expectPicture("popup_facebook_both", [&] {
    PopUpDialog::createAndShowPopUpDialogWithFacebookButton("Leaderboard", "Log in to see your friends.",
                                                            "Login", "Later", none, kTag);
  });
  expectPicture("popup_facebook_negative_only", [&] {
    PopUpDialog::createAndShowPopUpDialogWithFacebookButton("Leaderboard", "Log in to see your friends.", "",
                                                            "Login", none, kTag);
  });
  expectPicture("popup_no_buttons", [&] {
    PopUpDialog::createAndShowPopUpDialog("Notice", kMessage, "", "", none, kTag, false);
  });
  expectPicture("popup_empty_title", [] { PopUpDialog::createAndShowPopUpDialog("", kMessage, kTag); });
  expectPicture("popup_empty_message", [] { PopUpDialog::createAndShowPopUpDialog("Notice", "", kTag); });
  // The last argument asks for the portrait form; the screen itself stays 960 x 640.
  expectPicture("popup_portrait", [&] {
    PopUpDialog::createAndShowPopUpDialog("Notice", kMessage, "Yes", "No", none, kTag, true);
  });
}

TEST_F(DialogPictureTest, StatusDialogWithAndWithoutCancel) {
  // The pointer is not kept: constructing the dialog must be enough to put it on the running
  // screen, as expectPicture does nothing more to show it.
  expectPicture("status_no_cancel", [] { new LoadingDialog("Connecting to Tables ....", false); });
  expectPicture("status_cancel", [] { new LoadingDialog("Logging in...", true); });
}

}  // namespace
}  // namespace dialogs_test
