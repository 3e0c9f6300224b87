// ui::EditBox: focus by tap, typing through the on-screen keyboard, the
// length limit in characters, sentence capitals, and the ways editing ends
// as the delegate hears them.
#include "platform/engine/edit_box.h"

#include "platform/engine/tests/widget_fixture.h"
#include "platform/engine/utf8_text.h"

namespace vistrel {
namespace {

using testing::pressBackspace;
using testing::pressDone;
using testing::tap;
using testing::typeText;

// Edits text boxes through taps and keys sent to the engine, then checks the text and what the
// delegate was told. Each delegate callback becomes one string in a list, so a test compares a
// whole editing session, order included, with one expected list. The typing and key helpers name
// no box: they reach whichever box holds the keyboard, so a test must first open it by a tap or by
// openKeyboard.
class Recorder : public ui::EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(ui::EditBox*) override { log.push_back("began"); }
  void editBoxEditingDidEnd(ui::EditBox*) override { log.push_back("ended"); }
  void editBoxTextChanged(ui::EditBox*, const std::string& text) override { log.push_back("changed " + text); }
  void editBoxReturn(ui::EditBox*) override { log.push_back("return"); }
  std::vector<std::string> log;
};

class EditBoxTest : public WidgetTest {
 protected:
  // A box of 300 x 60 centred at (400, 400), covering (250..550, 370..430).
  ui::EditBox* addBox(const Vec2& at = Vec2(400, 400)) {
    ui::EditBox* box = ui::EditBox::create(Size(300, 60), Node::create());
    box->setPosition(at);
    box->setDelegate(&recorder_);
    layer_->addChild(box);
    return box;
  }

  Recorder recorder_;
};

TEST_F(EditBoxTest, TheLimitCountsCharactersNotBytes) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The rows mix characters of one to four bytes in UTF-8. The card row keeps 4 symbols and 13
  // ASCII characters, 17 in all but 29 bytes, so a limit counted in bytes would cut it too early
  // or split a symbol.
  const std::vector<Case> cases = {
      {"abcdefghijklmnopqrstu", "abcdefghijklmnopq"},
      {"Zoë Ångström-Øster", "Zoë Ångström-Øste"},
      {"日本語のニックネームはここまでですね", "日本語のニックネームはここまでです"},
      {"🂡🂱🃁🃑 four cards and more", "🂡🂱🃁🃑 four cards a"},
      {"short", "short"},
  };
  ui::EditBox* box = addBox();
  box->setMaxLength(17);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Typing appends to the text already there, so each row starts from an empty box.
    box->setText("");
    box->openKeyboard();
    typeText(c.typed);
    EXPECT_EQ(std::string(box->getText()), c.kept);
    EXPECT_LE(utf8Length(box->getText()), 17u);
    pressDone();
    // setText is cut the same way.
    box->setText(c.typed);
    EXPECT_EQ(std::string(box->getText()), c.kept);
  }
  // Backspace takes a whole character.
  box->setText("Zoë");
  box->openKeyboard();
  pressBackspace();
  // The last letter takes two bytes; removing only one would leave invalid UTF-8.
  EXPECT_EQ(std::string(box->getText()), "Zo");
}

TEST_F(EditBoxTest, SentenceCapsCapitaliseTheFirstLetterOfEachSentence) {
  ui::EditBox* box = addBox();
  box->setInputFlag(ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
  box->openKeyboard();
  // A sentence mark counts only when a space follows: "again" gets its capital after "!" and two
  // spaces, while "no" directly after "?" does not. Spaces without a mark, as before "stop", start
  // no sentence.
  typeText("hello. world!  again?no  stop");
  EXPECT_EQ(std::string(box->getText()), "Hello. World!  Again?no  stop");
  // More presses than the 29 characters present, so the surplus falls on an empty box and must do
  // nothing. The next letter then counts as the start of the text, even behind leading spaces.
  for (int i = 0; i < 40; ++i) pressBackspace();
  typeText("  x");
  EXPECT_EQ(std::string(box->getText()), "  X");

  ui::EditBox* plain = addBox(Vec2(400, 200));
  plain->openKeyboard();
  // The keyboard has moved to the second box. Capitals are a setting of each box, and this one
  // never had the flag set.
  typeText("lower. case");
  EXPECT_EQ(std::string(plain->getText()), "lower. case");
}

TEST_F(EditBoxTest, DelegateHearsBeginEachChangeThenEndAndReturnOnDone) {
  ui::EditBox* box = addBox();
  box->setInputMode(ui::EditBox::InputMode::SINGLE_LINE);
  box->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
  box->setText("x");  // reports nothing
  typeText("ignored");  // no keyboard yet
  tap(Vec2(300, 380));
  EXPECT_TRUE(box->isEditing());
  tap(Vec2(320, 390));  // a second tap inside changes nothing
  typeText("ab");
  pressBackspace();
  pressDone();
  EXPECT_FALSE(box->isEditing());
  typeText("c");
  // Backspace is reported as a change like any typed letter, and each report carries the full
  // text. Done gives "ended" before "return"; the "c" typed afterwards reaches no box.
  EXPECT_EQ((std::vector<std::string>{"began", "changed xa", "changed xab", "changed xa", "ended", "return"}),
            recorder_.log);

  // A newline in a single-line box is the Done key.
  recorder_.log.clear();
  tap(Vec2(300, 380));
  // The box still holds "xa", so "z" makes "xaz". The newline closes the keyboard in the middle of
  // the string, and "q" is lost.
  typeText("z\nq");
  EXPECT_EQ((std::vector<std::string>{"began", "changed xaz", "ended", "return"}), recorder_.log);
  EXPECT_EQ(std::string(box->getText()), "xaz");
}

TEST_F(EditBoxTest, TheBackKeyEndsEditingAndReachesNoListener) {
  std::vector<std::string> keys;
  auto* listener = EventListenerKeyboard::create();
  listener->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { keys.push_back("released"); };
  listener->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { keys.push_back("pressed"); };
  // Priority -1 comes before the scene graph, so if this listener hears nothing, the keyboard took
  // the key before it was dispatched at all.
  layer_->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);

  ui::EditBox* box = addBox();
  tap(Vec2(400, 400));
  testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_FALSE(box->isEditing());
  // One press of the key sends both a press and a release, and both must be withheld; a stray
  // release could make a screen act on Back as well.
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ((std::vector<std::string>{"began", "ended"}), recorder_.log);

  testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);  // no keyboard now
  EXPECT_EQ((std::vector<std::string>{"pressed", "released"}), keys);
}

TEST_F(EditBoxTest, ATouchOutsideEndsEditingAndGoesOn) {
  // A full-screen logger added before the boxes, so they lie above it and get each touch first. It
  // shows whether a touch went on past them.
  addLoggingNode(layer_, Vec2(0, 0), Size(1280, 720), "screen", false);
  ui::EditBox* box = addBox();
  ui::EditBox* other = addBox(Vec2(400, 200));
  Recorder other_recorder;
  other->setDelegate(&other_recorder);

  tap(Vec2(400, 400));
  EXPECT_TRUE(box->isEditing());
  EXPECT_TRUE(log_.empty());  // the box swallows its own tap
  tap(Vec2(900, 600));
  EXPECT_FALSE(box->isEditing());
  // The touch that ends editing is not used up: what lies under it hears both its start and its
  // end.
  EXPECT_EQ((std::vector<std::string>{"screen began", "screen ended"}), log_);
  EXPECT_EQ((std::vector<std::string>{"began", "ended"}), recorder_.log);

  // From one box to another: the first ends before the second begins.
  tap(Vec2(400, 400));
  tap(Vec2(400, 200));
  EXPECT_FALSE(box->isEditing());
  EXPECT_TRUE(other->isEditing());
  typeText("k");
  EXPECT_EQ(std::string(box->getText()), "");
  // The second "ended" comes from the tap on the other box. That box reports to its own recorder,
  // so the two sessions stay apart.
  EXPECT_EQ((std::vector<std::string>{"began", "ended", "began", "ended"}), recorder_.log);
  EXPECT_EQ((std::vector<std::string>{"began", "changed k"}), other_recorder.log);

  // Leaving the scene drops the keyboard without a report.
  other->removeFromParent();
  typeText("m");
  // There is no "ended" here, unlike every other way of closing the keyboard in these tests, so a
  // delegate cannot count on one when a box leaves the scene.
  EXPECT_EQ((std::vector<std::string>{"began", "changed k"}), other_recorder.log);
}

TEST_F(EditBoxTest, TheDumpShowsTextPlaceholderAndEditing) {
  ui::EditBox* box = addBox();
  box->setTag(531);
  box->setPlaceHolder("Enter Your Name");
  box->setText("Kay \"K\"");
  box->openKeyboard();
  const std::string dump = testing::dumpNodeTree(box);
  // rfind from position 0 that returns 0 means "starts with"; the rest of the line is free to
  // vary.
  EXPECT_EQ(dump.rfind("EditBox tag=531", 0), 0u) << dump;
  // Quotes inside the text are escaped, so the quoted field still has a clear end.
  EXPECT_NE(dump.find(R"(text="Kay \"K\"" placeholder="Enter Your Name" editing=1)"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"(  Label)"), std::string::npos) << dump;
}

TEST_F(EditBoxTest, AHiddenOrDisabledBoxTakesNoTap) {
  ui::EditBox* box = addBox();
  box->setEnabled(false);
  tap(Vec2(400, 400));
  EXPECT_FALSE(box->isEditing());
  box->setEnabled(true);
  // Hides the parent and not the box: a box whose own flag is still visible must also refuse taps
  // when an ancestor is hidden.
  layer_->setVisible(false);
  tap(Vec2(400, 400));
  EXPECT_FALSE(box->isEditing());
  EXPECT_TRUE(recorder_.log.empty());
}

}  // namespace
}  // namespace vistrel
