// The scoreboard: its header, rows and totals, the next-round countdown, the
// winner popup, and where its buttons and the back key lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <memory>
#include <string>
#include <vector>

#include "Classes/GameWinnerLayer.h"
#include "Classes/Generator.h"
#include "Classes/MainApp.h"
#include "Classes/MenuLayer.h"
#include "Classes/ScoreBoardLayer.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/tests/screen_test_helpers.h"
#include "Classes/tests/table_layers_support.h"
#include "Classes/tests/table_screen_fixture.h"

namespace table_screen_test {
namespace {

using namespace vistrel;
using namespace table_layers_test;
using Tarsu_Jabber::ScoreBoardInfoStruct;
using Tarsu_Jabber::SeatInfoStruct;
using vistrel::testing::pressKey;
using vistrel::testing::tap;

// One seat's line of a round: bid, made, points, total.
struct Line {
  // Board copies these into a seat record under other names: made becomes hand_count, the figure
  // shown under "Made".
  int bid, made;
  double score, total;
};

// A board of the four players me, p2, p3, p4 (seats 1 to 4) with the lines
// of |rounds| by round number; p3 wears the crown.
ScoreBoardInfoStruct Board(const std::map<int, std::vector<Line>>& rounds, int currentRound) {
  // The rounds map is filled just for the numbers passed in, so a gap stays a gap: with rounds 1
  // and 3 there is no entry for 2, and the row test expects that row to be blank.
  ScoreBoardInfoStruct board;
  const char* players[] = {"me", "p2", "p3", "p4"};
  for (const auto& [number, lines] : rounds) {
    for (size_t i = 0; i < lines.size(); ++i) {
      auto row = std::make_shared<SeatInfoStruct>();
      row->index = static_cast<int>(i) + 1;
      row->player = players[i];
      // Seat 2 alone has a display name that differs from its id, and one too long for a column.
      // The header test relies on it to see a name cut, while crown and winners go by the id "p2".
      row->name = i == 1 ? "Bartholomew Featherstonehaugh" : players[i];
      row->bid = lines[i].bid;
      row->hand_count = lines[i].made;
      row->score = lines[i].score;
      row->total_score = lines[i].total;
      board.rounds[number].push_back(row);
    }
  }
  // The crown is matched by player id, so it belongs to seat 3, the third column.
  board.crown = "p3";
  board.current_round = currentRound;
  board.win_amount = "1500";
  return board;
}

// The figures keep one pattern: a bid that is met scores the bid plus 0.1 for each extra trick,
// and a missed bid scores minus the bid. So 4 bid and 5 made is 4.1, and 2 bid and 1 made is -2.0.
// As a first round, its totals equal its scores.
const std::vector<Line> kRound1 = {{3, 3, 3.0, 3.0}, {2, 1, -2.0, -2.0}, {4, 5, 4.1, 4.1}, {3, 4, 3.1, 3.1}};
// Totals here carry on from kRound1: "me" has 3.0 + 2.0 = 5.0 and p2 has -2.0 - 5.0 = -7.0. Some
// tests file these same lines under round 5 or 2, where just the round number matters.
const std::vector<Line> kRound3 = {{2, 2, 2.0, 5.0}, {5, 3, -5.0, -7.0}, {3, 3, 3.0, 7.1}, {1, 1, 1.0, 4.1}};

// Positions in the plain tests are worked out for the default 960 x 640 frame, so changing that
// default breaks their expected numbers. The parameterised suite below passes in its own size.
class ScoreBoardTest : public TableScreenTest {
 protected:
  explicit ScoreBoardTest(Size frame = Size(960, 640)) : TableScreenTest(frame) {}
  void SetUp() override {
    // The base set-up runs first because the doubles are installed on the controller held by the
    // base fixture. Clearing the journal afterwards drops whatever was recorded before the test
    // body starts.
    TableScreenTest::SetUp();
    session_doubles::Install(controller_.get());
    session_doubles::journal().clear();
  }
  // An online table of five rounds (or |type|) for player "me".
  void showTable(const std::string& type = "public") {
    // The type has to be written before showSnapshot, since the snapshot is moved away there.
    auto snapshot = Snapshot("result", {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}});
    snapshot->type = type;
    showSnapshot(std::move(snapshot));
    DropStatusDialog();
  }
  // Callers often pass a temporary record that dies at the end of their statement, while rows are
  // asked for later. The board must therefore work from its own copy and not keep this pointer.
  // The result is looked up again through board(), so it is null when no board was made.
  ScoreBoardLayer* showBoard(const ScoreBoardInfoStruct& board, bool runCountdown = false, bool showWinner = false) {
    layer()->ShowScoreBoardLayer(&board, runCountdown, showWinner);
    return this->board();
  }
  // The lookup goes by tag each time instead of keeping a pointer, so it gives null once the
  // board, or the whole table layer, has gone.
  ScoreBoardLayer* board() const {
    return layer() ? dynamic_cast<ScoreBoardLayer*>(layer()->getChildByTag(ScoreBoardLayer::kTag)) : nullptr;
  }
  // A board must be showing, because board() is used unchecked. An absent label and an empty one
  // both come back as "", so tests that expect "" accept either.
  std::string countdown() const {
    auto* label = dynamic_cast<Label*>(board()->getBackground()->getChildByTag(ScoreBoardLayer::kCountdownTag));
    return label ? label->getString() : "";
  }
  static std::vector<std::string>& journal() { return session_doubles::journal(); }
};

TEST_F(ScoreBoardTest, HeaderHasAColumnPerSeatOfTheFirstRound) {
  showTable();
  // Round 3 is current and round 1 is the first one recorded, so the columns have to come out
  // right although the two differ.
  ScoreBoardLayer* shown = showBoard(Board({{1, kRound1}, {3, kRound3}}, 3));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getLocalZOrder(), 300);
  Node* bg = shown->getBackground();
  // The search gives back its starting node, which shows that the background is itself the picture
  // and not a parent of it.
  EXPECT_EQ(ByImage(bg, "ResultScreen/base.jpg"), bg);
  EXPECT_EQ(bg->getContentSize(), Size(960, 640));
  EXPECT_NE(ByText(bg, "SCOREBOARD"), nullptr);
  EXPECT_NE(ByText(bg, "X"), nullptr);

  Node* header = bg->getChildByTag(ScoreBoardLayer::kHeaderRowTag);
  ASSERT_NE(header, nullptr);
  // The row is 51.2 high at this frame size. The "Rounds" caption below is placed in the row's own
  // coordinates, and its 0.04 * 640 = 25.6 is half that height.
  EXPECT_EQ(header->getPosition(), Vec2(480, 0.62f * 640));
  EXPECT_EQ(header->getContentSize(), Size(960, 0.08f * 640));
  EXPECT_EQ(ByText(header, "Rounds")->getPosition(), Vec2(0.04f * 960, 0.04f * 640));

  std::vector<Node*> frames;
  AllByImage(bg, "ResultScreen/Profile_Pic_Base.png", &frames);
  ASSERT_EQ(frames.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Column centres step by 0.23 of the width: 192, 412.8, 633.6 and 854.4 on a 960 wide frame.
    const float x = (0.2f + 0.23f * i) * 960;
    EXPECT_NEAR(frames[i]->getPositionX(), x, 0.01f);
    EXPECT_NEAR(frames[i]->getPositionY(), 0.8f * 640, 0.01f);
    // Only the crown's holder wears it, on the frame's top edge.
    Node* crown = ByImage(frames[i], "GameScreen/Crown.png");
    // Index 2 is seat 3, the holder that Board names. The other three frames must have no crown at
    // all.
    EXPECT_EQ(crown != nullptr, i == 2);
    if (crown) {
      EXPECT_EQ(crown->getPosition(), Vec2(55, 110));
    }
    // Tags count seats from 1, hence the + 1. The third column, i = 2, has its panel at
    // kBidPanelTag + 3, and its captions use the same offset from their own base tags.
    Node* panel = header->getChildByTag(ScoreBoardLayer::kBidPanelTag + i + 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->getPositionX(), x, 0.01f);
    // A panel is about 206.9 wide against a column step of 220.8, which leaves a gap of roughly 14
    // between neighbours.
    EXPECT_NEAR(panel->getContentSize().width, 960 / 4.64f, 0.01f);
    EXPECT_EQ(Texts(panel->getChildByTag(ScoreBoardLayer::kBidCaptionTag + i + 1)), "Bid");
    EXPECT_EQ(Texts(panel->getChildByTag(ScoreBoardLayer::kMadeCaptionTag + i + 1)), "Made");
    EXPECT_EQ(Texts(panel->getChildByTag(ScoreBoardLayer::kPointsCaptionTag + i + 1)), "Pt.");
  }
  // Long names are cut to the column.
  Label* name = nullptr;
  // The name label is found by its text, because the end of the name may be cut. Calling rfind
  // with position 0 tests for a prefix, and a match has at least four characters, so taking the
  // last three below cannot run past the start.
  for (Node* child : bg->getChildren()) {
    auto* label = dynamic_cast<Label*>(child);
    if (label && label->getString().rfind("Bart", 0) == 0) name = label;
  }
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->getString().substr(name->getString().size() - 3), "...");
  // The limit is 192, narrower than the 220.8 column step, so a long name cannot run into the next
  // one.
  EXPECT_LE(name->getContentSize().width, 0.2f * 960);
  // At 0.7 of the height, or lower where it would reach the frame.
  EXPECT_NEAR(name->getPositionY(), std::min(0.7f * 640, 0.8f * 640 - 55 - 0.5f * name->getContentSize().height),
              0.01f);
}

// The seat names under the avatars on every phone frame, measured as the
// pictures draw them: each name's box lies below its avatar's frame.
class ScoreBoardFrameTest : public ScoreBoardTest, public ::testing::WithParamInterface<Size> {
 protected:
  // The frame size is needed while the base is still being built. That works because GetParam is
  // static and gtest sets the parameter before it creates the fixture.
  ScoreBoardFrameTest() : ScoreBoardTest(GetParam()) {}
};

TEST_P(ScoreBoardFrameTest, NamesSitBelowTheAvatars) {
  // The metrics belong to the Label class, not to one label. They are chosen before the board is
  // built so that its labels are laid out with the measurements this test checks.
  Label::setMetrics(Label::Metrics::FREETYPE);
  showTable();
  ScoreBoardLayer* shown = showBoard(Board({{1, kRound1}}, 1));
  ASSERT_NE(shown, nullptr);
  Node* bg = shown->getBackground();
  std::vector<Node*> frames;
  AllByImage(bg, "ResultScreen/Profile_Pic_Base.png", &frames);
  ASSERT_EQ(frames.size(), 4u);
  for (Node* frame : frames) {
    const Label* name = nullptr;
    for (Node* child : bg->getChildren()) {
      auto* label = dynamic_cast<Label*>(child);
      // A name is paired with its avatar by sharing the same x, since neither the text nor a tag
      // ties them together here. Moving names off their column centre would make the lookup fail.
      if (label && std::abs(label->getPositionX() - frame->getPositionX()) < 0.01f) name = label;
    }
    ASSERT_NE(name, nullptr);
    SCOPED_TRACE(name->getString());
    // Bounding boxes are in the parent's coordinates, so this comparison holds as long as names
    // and frames both stand directly on the background. Touching edges are accepted.
    EXPECT_LE(name->getBoundingBox().getMaxY(), frame->getBoundingBox().getMinY());
  }
  Label::setMetrics(Label::Metrics::FIXED);
}

// The final board's buttons keep their pictures' size: each caption fits in its button.
TEST_P(ScoreBoardFrameTest, FooterCaptionsFitTheirButtons) {
  Label::setMetrics(Label::Metrics::FREETYPE);
  showTable();
  // The table has five rounds, so current round 5 makes this the final board, the one that has the
  // two footer buttons.
  ScoreBoardLayer* shown = showBoard(Board({{1, kRound1}, {5, kRound3}}, 5));
  ASSERT_NE(shown, nullptr);
  for (const char* image : {"ResultScreen/Home.png", "ResultScreen/PlayAgain.png"}) {
    SCOPED_TRACE(image);
    Node* button = ByImage(shown->getBackground(), image);
    ASSERT_NE(button, nullptr);
    // The caption has to be the button's one child, because front() below takes it without looking
    // at what it is.
    ASSERT_EQ(button->getChildren().size(), 1u);
    // A child's bounding box is in its parent's coordinates, so the button's own area starts at 0,
    // 0 wherever the button stands.
    const Rect inside(0, 0, button->getContentSize().width, button->getContentSize().height);
    const Rect caption = button->getChildren().front()->getBoundingBox();
    // Two opposite corners are enough for an upright rectangle: if both lie inside, so does all of
    // it. Points on the edge count as inside.
    EXPECT_TRUE(inside.containsPoint(Vec2(caption.getMinX(), caption.getMinY())) &&
                inside.containsPoint(Vec2(caption.getMaxX(), caption.getMaxY())))
        << caption.size.width << " x " << caption.size.height;
  }
  Label::setMetrics(Label::Metrics::FIXED);
}

// The title and its X stand inside the title bar, and the countdown below
// the Total row, each with room to spare.
TEST_P(ScoreBoardFrameTest, TitleAndCountdownKeepInsideTheirBars) {
  Label::setMetrics(Label::Metrics::FREETYPE);
  showTable();
  ScoreBoardInfoStruct record = Board({{1, kRound1}}, 1);
  record.scoreboard_end_timeout = MainApp::GetUTCTimeIntervalSince1970() + 10.5;
  ScoreBoardLayer* shown = showBoard(record, true);
  ASSERT_NE(shown, nullptr);
  // The countdown has no text until its first tick, so a second must pass before there is anything
  // to measure.
  advance(1.0);
  Node* bg = shown->getBackground();
  // Both corners go to world space, so nodes with different parents can be compared, and any
  // scaling is included in the size. Two corners describe the box correctly only for nodes that
  // are not rotated.
  const auto box = [](const Node* node) {
    const Vec2 low = node->convertToWorldSpace(Vec2::ZERO);
    const Vec2 high = node->convertToWorldSpace(Vec2(node->getContentSize().width, node->getContentSize().height));
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
  };
  // The margin is taken off all four sides of the outer box, so merely touching an edge fails.
  const auto inside = [](const Rect& inner, const Rect& outer, float margin) {
    return inner.getMinX() >= outer.getMinX() + margin && inner.getMaxX() <= outer.getMaxX() - margin &&
           inner.getMinY() >= outer.getMinY() + margin && inner.getMaxY() <= outer.getMaxY() - margin;
  };
  Node* title = ByText(bg, "SCOREBOARD");
  Node* cross = ByText(bg, "X");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(cross, nullptr);
  const Rect frame = box(bg);
  const Rect bar = box(title->getParent());
  // The margin grows with the frame: 3.2 for a background 640 high in world space.
  const float margin = 0.005f * frame.size.height;
  // The bar may lie flush with the top of the frame, so this check asks for no margin, just a
  // tolerance for rounding.
  EXPECT_LE(bar.getMaxY(), frame.getMaxY() + 0.01f);
  EXPECT_TRUE(inside(box(title), bar, margin)) << box(title).getMaxY() << " in " << bar.getMaxY();
  // The X is judged by the node that holds it, which must fit in the bar as well as the glyph.
  EXPECT_TRUE(inside(box(cross->getParent()), bar, margin))
      << box(cross->getParent()).getMinY() << " in " << bar.getMinY();
  Node* countdown = bg->getChildByTag(ScoreBoardLayer::kCountdownTag);
  Node* total = bg->getChildByTag(ScoreBoardLayer::kTotalRowTag);
  ASSERT_NE(countdown, nullptr);
  ASSERT_NE(total, nullptr);
  // The free strip runs from the bottom of the frame up to the lower edge of the Total row, across
  // the full width.
  const Rect below(frame.getMinX(), frame.getMinY(), frame.size.width, box(total).getMinY() - frame.getMinY());
  EXPECT_TRUE(inside(box(countdown), below, margin)) << box(countdown).getMaxY() << " under " << below.getMaxY();
  Label::setMetrics(Label::Metrics::FIXED);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScoreBoardFrameTest,
                         ::testing::Values(Size(960, 640), Size(1280, 720), Size(1920, 1080), Size(2400, 1080)),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           // The names become part of the test names, where gtest accepts no dots.
                           // The casts to int give "960x640"; the float values would print with
                           // decimals.
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

TEST_F(ScoreBoardTest, RowsForEveryRoundOfTheTableAndTotalsOfTheHighest) {
  showTable();
  // Rounds 1 and 3: the board's copy keeps each round under its own number.
  ScoreBoardLayer* shown = showBoard(Board({{1, kRound1}, {3, kRound3}}, 3));
  TableView* rounds = shown->getTableView();
  ASSERT_NE(rounds, nullptr);
  // The list is 262.4 high and a row 51.2, so five rows fit with a little to spare.
  EXPECT_EQ(rounds->getViewSize(), Size(960, 0.41f * 640));
  // Five rows appear though two rounds are recorded: the count comes from the table, not from the
  // record.
  EXPECT_EQ(shown->numberOfCellsInTableView(rounds), 5);
  const char* panels[] = {"ResultScreen/Optimize/Score_Panel_2.png", "ResultScreen/Optimize/Score_Panel_1.png"};
  // Each string is a row's texts joined with bars: the round number, then bid, made and points for
  // each seat. Rows go by round number, so index 2 shows round 3 and index 1 stays blank, yet
  // blank rows still have their alternating panel.
  const char* rowTexts[] = {"1.|3|3|3.0|2|1|-2.0|4|5|4.1|3|4|3.1", "", "3.|2|2|2.0|5|3|-5.0|3|3|3.0|1|1|1.0", "", ""};
  for (int idx = 0; idx < 5; ++idx) {
    SCOPED_TRACE(idx);
    TableViewCell* cell = rounds->cellAtIndex(idx);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->getChildrenCount(), 1u);
    Node* row = cell->getChildren()[0];
    // The row's background lies on its own cell.
    EXPECT_NEAR(row->getBoundingBox().getMinY(), 0, 0.01f);
    EXPECT_NEAR(row->getBoundingBox().getMaxY(), 0.08f * 640, 0.01f);
    EXPECT_NE(ByImage(row, panels[idx % 2]), nullptr);
    EXPECT_EQ(Texts(row), rowTexts[idx]);
  }
  // A missed bid has the marker behind its tricks figure; bids are yellow.
  Node* row3 = rounds->cellAtIndex(2)->getChildren()[0];
  std::vector<Node*> missed;
  AllByImage(row3, "ResultScreen/Score_Base.png", &missed);
  // In round 3 only p2 falls short, with 5 bid and 3 made, so the one marker stands in the second
  // column at 0.43 of the width.
  ASSERT_EQ(missed.size(), 1u);
  EXPECT_NEAR(missed[0]->getPositionX(), (0.2f + 0.23f) * 960, 0.01f);
  // The text "5" occurs once in this row, as p2's bid; the points read "-5.0". A second plain 5 in
  // the data would make this lookup ambiguous.
  EXPECT_EQ(ByText(row3, "5")->getColor(), Color3B(255, 255, 0));

  Node* total = shown->getBackground()->getChildByTag(ScoreBoardLayer::kTotalRowTag);
  ASSERT_NE(total, nullptr);
  // These are the totals stored with round 3, not a sum made by the board, and they leave out the
  // lower round's.
  EXPECT_EQ(Texts(total), "Total|5.0|-7.0|7.1|4.1");
  EXPECT_NEAR(ByText(total, "7.1")->getPositionX(), (0.2f + 0.46f) * 960, 0.01f);
  EXPECT_NEAR(rounds->getPositionY(), total->getBoundingBox().getMaxY(), 0.01f);
}

TEST_F(ScoreBoardTest, TheRowCountIsTheTablesRoundsAtMostThirteen) {
  struct Case {
    int maxRounds;
    ssize_t rows;
  };
  // 13 and 14 sit on either side of the cap, the huge values must not yield a huge list, and zero
  // or a negative count gives an empty list while the board itself is still made.
  const Case cases[] = {{13, 13}, {14, 13}, {10000000, 13}, {INT32_MAX, 13}, {0, 0}, {-4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxRounds);
    auto snapshot = Snapshot("result", {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}});
    snapshot->max_rounds = c.maxRounds;
    showSnapshot(std::move(snapshot));
    DropStatusDialog();
    ScoreBoardLayer* shown = showBoard(Board({{1, kRound1}}, 1));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->numberOfCellsInTableView(shown->getTableView()), c.rows);
  }
}

TEST_F(ScoreBoardTest, CountdownToTheNextRound) {
  struct Case {
    const char* name;
    bool offline;
    double secondsLeft;
    std::vector<std::string> labels;  // after each second
    bool closes;
  };
  // The half seconds keep the expected counts away from whole-second boundaries, where a small
  // timing difference could change the number shown.
  const Case cases[] = {
      {"online", false, 9.5,
       {"Next Round will begin in 9 Sec.", "Next Round will begin in 8 Sec.", "Next Round will begin in 7 Sec."},
       false},
      {"offline", true, 2.5, {"Next Round will begin in 2 Sec.", "Next Round will begin in 1 Sec."}, true},
      // Made after its end: it reads 0, never a negative count, and stops
      // on its second tick.
      {"online, made after its end", false, -3, {"Next Round will begin in 0 Sec.",
                                                 "Next Round will begin in 0 Sec."}, false},
      {"offline, made after its end", true, -3, {"Next Round will begin in 0 Sec."}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.offline) {
      playOffline();
      // The offline game's own items wait: only the board's countdown acts.
      view()->setnextItemProcessTime(now() + 1000);
    } else {
      showTable();
    }
    ScoreBoardInfoStruct record = Board({{1, kRound1}}, 1);
    // The end is an absolute UTC time, so a negative secondsLeft places it in the past.
    record.scoreboard_end_timeout = MainApp::GetUTCTimeIntervalSince1970() + c.secondsLeft;
    ScoreBoardLayer* shown = showBoard(record, true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ByText(shown, "Home"), nullptr);
    EXPECT_EQ(countdown(), "");
    for (const std::string& label : c.labels) {
      advance(1.0);
      // This has to stop the test on failure, because countdown() uses the board unchecked.
      ASSERT_NE(board(), nullptr);
      EXPECT_EQ(countdown(), label);
    }
    if (c.closes) {
      // The offline board closes on the tick after its last label. With 2.5 seconds left it reads
      // 2, then 1, and is gone at the third second.
      advance(1.0);
      EXPECT_EQ(board(), nullptr);
    } else {
      if (c.secondsLeft > 0) {
        // Together with the seconds already spent this goes well past the end. An online board
        // then stays at 0 with its timer stopped; it does not close itself.
        advance(c.secondsLeft);
        EXPECT_EQ(countdown(), "Next Round will begin in 0 Sec.");
      }
      EXPECT_FALSE(shown->isScheduled(&ScoreBoardLayer::TimerLabel));
      EXPECT_EQ(board(), shown);
    }
  }
}

TEST_F(ScoreBoardTest, NoCountdownWithoutTheFlagNorOnTheFinalBoard) {
  showTable();
  ScoreBoardInfoStruct between = Board({{1, kRound1}}, 1);
  between.scoreboard_end_timeout = MainApp::GetUTCTimeIntervalSince1970() + 9;
  showBoard(between, false);
  advance(2.0);
  EXPECT_EQ(countdown(), "");
  // The first board is taken away before the next is shown, because both are found by the same
  // tag.
  layer()->RemoveScoreBoardLayer();

  // The countdown flag is on here, yet the final board must show its two buttons and no countdown.
  ScoreBoardLayer* final = showBoard(Board({{1, kRound1}, {5, kRound3}}, 5), true);
  advance(2.0);
  EXPECT_EQ(countdown(), "");
  Node* home = ByImage(final->getBackground(), "ResultScreen/Home.png");
  Node* again = ByImage(final->getBackground(), "ResultScreen/PlayAgain.png");
  ASSERT_NE(home, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(home->getPosition(), Vec2(0.3f * 960, 0.07f * 640));
  EXPECT_EQ(again->getPosition(), Vec2(0.7f * 960, 0.07f * 640));
  EXPECT_EQ(Texts(home), "Home");
  EXPECT_EQ(ByText(again, "Play Again")->getColor(), Color3B(0, 0, 0));
}

TEST_F(ScoreBoardTest, TheWinnerPopupOnceAndOnlyWhenAsked) {
  for (const bool showWinner : {true, false}) {
    SCOPED_TRACE(showWinner);
    showTable();
    // The count of played sounds starts afresh for each case, so the sound from the first case
    // cannot satisfy the second.
    AudioEngine::getInstance()->reset();
    ScoreBoardInfoStruct record = Board({{1, kRound1}, {5, kRound3}}, 5);
    // "me" is listed twice and there are two different winners, but still one popup is expected.
    record.game_winners = {"p2", "me", "me"};
    ScoreBoardLayer* shown = showBoard(record, false, showWinner);
    int popups = 0;
    for (Node* child : shown->getChildren()) popups += dynamic_cast<GameWinnerLayer*>(child) != nullptr;
    EXPECT_EQ(popups, showWinner ? 1 : 0);
    EXPECT_EQ(Clicks("Pellvarn Sound/winner.mp3"), showWinner ? 1 : 0);
  }
}

// On the final offline board the offline server has already cleared its
// flag: the popup still shows the offline avatar and no chips.
TEST_F(ScoreBoardTest, TheOfflineWinnerPopupAfterTheGameIsOver) {
  playOffline();
  // The flag is cleared while the offline game is still the current one, so the popup cannot tell
  // from this flag alone that the game was offline.
  controller_->setPlayingOffline(false);
  // The game is over: the server takes no further step.
  Director::getInstance()->getScheduler()->pauseTarget(dynamic_cast<Generator*>(controller_->getCurrentGame()));
  // Rounds 1 and 2 hold the lines, but the current round is set to the table's last. That number
  // makes the board final, not how many rounds are recorded.
  ScoreBoardInfoStruct record = Board({{1, kRound1}, {2, kRound3}}, model()->getMaxRounds());
  record.game_winners = {"1"};
  ScoreBoardLayer* shown = showBoard(record, false, true);
  GameWinnerLayer* popup = nullptr;
  for (Node* child : shown->getChildren()) {
    if (auto* found = dynamic_cast<GameWinnerLayer*>(child)) popup = found;
  }
  ASSERT_NE(popup, nullptr);
  // The amount is written once the popup has grown.
  advance(2.5);
  EXPECT_NE(ByImage(popup, "AvtarImages/guest_avatar_7.png"), nullptr);
  // The trailing space is part of the text. It is the wording without an amount, although the
  // record carries a win amount of 1500.
  EXPECT_NE(ByText(popup, "You Won "), nullptr);
  EXPECT_EQ(ByText(popup, "You Won 1500 Chips"), nullptr);
}

// Where the board's ways out lead, by board, table and game-mode record.
TEST_F(ScoreBoardTest, CloseBackHomeAndPlayAgain) {
  enum Way { kClose, kBack, kHome, kPlayAgain };
  struct Case {
    const char* name;
    bool offline;
    bool final;
    const char* type;
    Way way;
    // The game-mode record: none, or its public and private default boots.
    bool modes;
    const char* privateBoot;
    // What follows: the scene entered ("" none), the board still shown, the
    // table model kept, the status text, button clicks.
    const char* scene;
    bool boardStays;
    bool modelKept;
    const char* status;
    // Online "Home" and "Play Again" each click once; closing, the back key and the offline "Home"
    // expect none.
    int clicks;
  };
  const Case cases[] = {
      {"online without a game-mode record, play again", false, true, "public", kPlayAgain, false, "", "", true, true,
       "", 1},
      {"between rounds, close", false, false, "public", kClose, true, "", "", false, true, "", 0},
      {"between rounds, back key", true, false, "public", kBack, true, "", "", false, true, "", 0},
      {"final online, back key", false, true, "public", kBack, true, "", "scene MainScene", false, false, "", 0},
      {"final offline, back key", true, true, "public", kBack, true, "", "scene LoginScene", true, false, "", 0},
      {"final online, home", false, true, "public", kHome, true, "", "scene MainScene", false, false, "", 1},
      {"final offline, home", true, true, "public", kHome, true, "", "scene LoginScene", true, false, "", 0},
      {"online public, play again", false, true, "public", kPlayAgain, true, "", "", true, false,
       "Connecting To Tables", 1},
      {"online trump variation, play again", false, true, "trump_variation", kPlayAgain, true, "", "", true, false,
       "Connecting To Tables", 1},
      {"online private, play again", false, true, "private", kPlayAgain, true, "2000", "", true, false,
       "Connecting To Tables", 1},
      // Nothing to join: the table and the board stay, and "Home" leaves.
      {"online private without a stake, play again", false, true, "private", kPlayAgain, true, "", "", true, true,
       "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.offline) {
      playOffline();
    } else {
      showTable(c.type);
    }
    if (c.modes) {
      auto* modes = new Tarsu_Jabber::GameModeInfoStruct();
      modes->private_table.default_boot = c.privateBoot;
      controller_->onGameModeInfoReceived(modes);
    }
    const int rounds = model()->getMaxRounds();
    // Final or not is decided by the current round alone: the table's last round gives the final
    // board, round 1 one between rounds.
    ScoreBoardLayer* shown = showBoard(Board({{1, kRound1}}, c.final ? rounds : 1));
    ASSERT_NE(shown, nullptr);
    // Journal and sounds are cleared after the board is up, so what is checked below comes from
    // the way out and not from building the screen.
    journal().clear();
    AudioEngine::getInstance()->reset();
    switch (c.way) {
      case kClose:
        tap(ScreenCentre(ByImage(shown, "ResultScreen/Close_Button.png")));
        break;
      case kBack:
        pressKey(EventKeyboard::KeyCode::KEY_BACK);
        break;
      case kHome:
        tap(ScreenCentre(ByImage(shown, "ResultScreen/Home.png")));
        break;
      case kPlayAgain:
        tap(ScreenCentre(ByImage(shown, "ResultScreen/PlayAgain.png")));
        break;
    }
    EXPECT_EQ(journal().empty() ? "" : journal().front(), std::string(c.scene));
    // Leaving may already have removed the table layer, so that is tested first. The pointer shown
    // may be stale by now, and is therefore only compared, not followed.
    EXPECT_EQ(layer() && board() == shown, c.boardStays);
    EXPECT_EQ(controller_->getCurrentGame() != nullptr, c.modelKept);
    EXPECT_EQ(session_doubles::statusText(), c.status);
    EXPECT_EQ(Clicks(), c.clicks);
    stepFrame();
  }
}

TEST_F(ScoreBoardTest, PlayAgainAfterTheOfflineGameEndedStartsAFreshOne) {
  playOffline();
  // The round count is read and the board shown while the game still runs, before it is ended
  // underneath the board.
  const int rounds = model()->getMaxRounds();
  ScoreBoardLayer* shown = showBoard(Board({{1, kRound1}}, rounds));
  // The offline server's last step ends its game before the player answers.
  controller_->finishOfflineGame(static_cast<Generator*>(controller_->getCurrentGame()));
  ASSERT_FALSE(controller_->isPlayingOffline());
  tap(ScreenCentre(ByImage(shown, "ResultScreen/PlayAgain.png")));
  EXPECT_TRUE(controller_->isPlayingOffline());
  // A new offline game must be current again, not just the flag turned back on.
  EXPECT_NE(dynamic_cast<Generator*>(controller_->getCurrentGame()), nullptr);
}

TEST_F(ScoreBoardTest, NoTouchOrKeyReachesTheTable) {
  showTable();
  std::vector<std::string> behind;
  // Whatever gets past the board to the table is noted in this list, which must stay empty.
  screen_test::ListenBehind(layer(), &behind);
  ScoreBoardLayer* shown = showBoard(Board({{1, kRound1}}, 1));
  // A seat and the middle of the table are under the board.
  tap(Vec2(0.1f * 960, 0.5f * 640));
  tap(Vec2(480, 320));
  pressKey(EventKeyboard::KeyCode::KEY_MENU);
  EXPECT_TRUE(behind.empty());
  // The menu key must not open a menu over the table either, and the taps must leave the board in
  // place.
  for (Node* child : layer()->getChildren()) EXPECT_EQ(dynamic_cast<MenuLayer*>(child), nullptr);
  EXPECT_EQ(board(), shown);
}

TEST_F(ScoreBoardTest, ANullRecordMakesNoBoard) {
  showTable();
  EXPECT_EQ(ScoreBoardLayer::createLayer(nullptr, view()), nullptr);
  // This record is not null but has no rounds, and it makes no board even with both the countdown
  // and winner flags on.
  const ScoreBoardInfoStruct empty;
  layer()->ShowScoreBoardLayer(&empty, true, true);
  EXPECT_EQ(board(), nullptr);
}

}  // namespace
}  // namespace table_screen_test
