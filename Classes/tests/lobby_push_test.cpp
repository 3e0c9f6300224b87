// The account and lobby pushes: money, game modes, level-up, daily bonus and game links.
#include <gtest/gtest.h>

#include "Classes/DailyBonusListenerTask.h"
#include "Classes/GameModeInfoListenerTask.h"
#include "Classes/GameStuffListenerTask.h"
#include "Classes/LevelUpdateListenerTask.h"
#include "Classes/PlayerUpdateMoneyTask.h"
#include "Classes/tests/protocol_test_support.h"

namespace {

using namespace Tarsu_Jabber;
using namespace protocol_test;

// Runs a listener's static Parse on a push built from a namespace and a body, and hands the result
// over as a unique_ptr. The result type is read from the smart pointer that Parse returns; that
// call stands inside decltype, so it is not run with null.
template <typename Listener>
auto Parse(const std::string& ns, const std::string& body) {
  // The stanza lives only until this helper returns, while the tests read the result afterwards,
  // so a result must not point into it.
  auto iq = Push(ns, body);
  using R = typename decltype(Listener::Parse(nullptr))::element_type;
  return std::unique_ptr<R>(Listener::Parse(iq.get()));
}

// The body holds two money elements, 1200 and later 99, to pin which one counts. Values are
// compared as text, since the struct keeps even the numbers as strings.
TEST(LobbyPush, MoneyAndStatistics) {
  auto r = Parse<PlayerUpdateMoneyTask>(
      "tarsu:iq:updatemoney",
      "<level>4</level><message>You won</message><money>1200</money><last5win>110-1</last5win>"
      "<winpercent>55</winpercent><vcard>a.png</vcard><totalgameplayed>10</totalgameplayed>"
      "<totalgamewon>6</totalgamewon><totalvariationplayed>3</totalvariationplayed>"
      "<totalvariationwon>1</totalvariationwon><totalprivateplayed>2</totalprivateplayed>"
      "<totalprivatewon>0</totalprivatewon><money>99</money>");
  // The body has no such element: the address comes with the stanza that Push builds.
  EXPECT_EQ(r->to, "alice@game.test");
  EXPECT_EQ(r->level, "4");
  EXPECT_EQ(r->message, "You won");
  // The first money element wins; the 99 at the end of the body is ignored.
  EXPECT_EQ(r->money, "1200");
  // The text is split by character: 1 becomes W, 0 becomes L and the dash is kept, so 110-1 gives
  // W, W, L, -, W in the order sent.
  EXPECT_EQ(r->last5win, (std::vector<std::string>{"W", "W", "L", "-", "W"}));
  EXPECT_EQ(r->winpercent, "55");
  EXPECT_EQ(r->vcard, "a.png");
  EXPECT_EQ(r->totalgameplayed, "10");
  EXPECT_EQ(r->totalgamewon, "6");
  EXPECT_EQ(r->totalvariationplayed, "3");
  EXPECT_EQ(r->totalvariationwon, "1");
  EXPECT_EQ(r->totalprivateplayed, "2");
  EXPECT_EQ(r->totalprivatewon, "0");
  // The seat's capitalised form is not the money push's.
  EXPECT_EQ(Parse<PlayerUpdateMoneyTask>("tarsu:iq:updatemoney", "<Winpercent>55</Winpercent>")
                ->winpercent,
            "");
}

TEST(LobbyPush, GameModes) {
  auto r = Parse<GameModeInfoListenerTask>(
      "tarsu:iq:gamemodeinfo",
      "<public_rounds>3</public_rounds><variation_rounds>x</variation_rounds>"
      "<public><default>200</default><level><boot>100</boot><winprice>180</winprice></level>"
      "<level><boot>200</boot></level><level><winprice>720</winprice></level></public>"
      "<private><default>1000</default><level><boot>1000</boot><winprice>3600</winprice>"
      "</level></private>");
  // Both round counts are sent outside the public and private blocks and land in private_table.
  EXPECT_EQ(r->private_table.public_rounds, 3);
  // The count sent as "x" is no number and reads as 0, which differs from the default of 1 for a
  // count that is absent.
  EXPECT_EQ(r->private_table.variation_rounds, 0);
  EXPECT_EQ(r->public_table.default_boot, "200");
  // A level adds to a list only what it carries. The second level has no winprice and the third no
  // boot, so 200 and 720 both stand at index 1 though they come from different levels.
  EXPECT_EQ(r->public_table.boot, (std::vector<std::string>{"100", "200"}));
  EXPECT_EQ(r->public_table.winprice, (std::vector<std::string>{"180", "720"}));
  EXPECT_EQ(r->private_table.default_boot, "1000");
  EXPECT_EQ(r->private_table.boot, (std::vector<std::string>{"1000"}));
  EXPECT_EQ(r->private_table.winprice, (std::vector<std::string>{"3600"}));

  auto counts = Parse<GameModeInfoListenerTask>(
      "tarsu:iq:gamemodeinfo", "<public_rounds>1</public_rounds><variation_rounds>5</variation_rounds>");
  EXPECT_EQ(counts->private_table.public_rounds, 1);
  EXPECT_EQ(counts->private_table.variation_rounds, 5);
  // With neither block sent, the lists stay empty and the result is still not null.
  EXPECT_TRUE(counts->public_table.boot.empty() && counts->private_table.winprice.empty());
  auto none = Parse<GameModeInfoListenerTask>("tarsu:iq:gamemodeinfo", "<public/>");
  EXPECT_EQ(none->private_table.public_rounds, 1);  // the defaults
  EXPECT_EQ(none->private_table.variation_rounds, 1);
}

TEST(LobbyPush, LevelBonusAndLinks) {
  auto level = Parse<LevelUpdateListenerTask>("tarsu:iq:userlevelup",
                                              "<oldlevel>3</oldlevel><newlevel>4</newlevel>");
  EXPECT_EQ(level->oldlevel, "3");
  EXPECT_EQ(level->newlevel, "4");
  // An element left out of the push gives an empty string.
  EXPECT_EQ(level->reward, "");

  std::string bonuses;
  // Builds seven entries, 100 to 700, with distinct values so that the list check below also pins
  // their order.
  for (int day = 1; day <= 7; ++day) bonuses += "<bonus>" + std::to_string(day * 100) + "</bonus>";
  auto bonus = Parse<DailyBonusListenerTask>(
      "tarsu:iq:dailybonus",
      "<msg>Day three</msg><today>third</today><dailybonus>" + bonuses + "</dailybonus>");
  EXPECT_EQ(bonus->msg, "Day three");
  // A day sent as a word reads as 0; the rest of the push is still parsed. The digit form is
  // checked further down.
  EXPECT_EQ(bonus->today, 0);
  EXPECT_EQ(bonus->bonus, (std::vector<std::string>{"100", "200", "300", "400", "500", "600",
                                                     "700"}));
  EXPECT_EQ(Parse<DailyBonusListenerTask>("tarsu:iq:dailybonus", "<today>3</today>")->today, 3);

  auto links = Parse<GameStuffListenerTask>(
      "tarsu:iq:gamestuff",
      "<termsandconditionsurl>https://t</termsandconditionsurl>"
      "<privacyandlegalurl>https://p</privacyandlegalurl>"
      "<gametutorialurl>https://g</gametutorialurl><tarsubrainurl>https://b</tarsubrainurl>");
  EXPECT_EQ(links->termsandconditionsurl, "https://t");
  EXPECT_EQ(links->privacyandlegalurl, "https://p");
  EXPECT_EQ(links->gametutorialurl, "https://g");
  EXPECT_EQ(links->tarsubrainurl, "https://b");
}

// The body holds a money element that the money listener would read, so only the query's namespace
// can make it refuse. A push of another kind gives null, not an empty result.
TEST(LobbyPush, EachListenerTakesOnlyItsOwnQuery) {
  auto other = Push("tarsu:iq:tableinfo", "<money>1</money>");
  EXPECT_EQ(PlayerUpdateMoneyTask::Parse(other.get()), nullptr);
  EXPECT_EQ(GameModeInfoListenerTask::Parse(other.get()), nullptr);
  EXPECT_EQ(LevelUpdateListenerTask::Parse(other.get()), nullptr);
  EXPECT_EQ(DailyBonusListenerTask::Parse(other.get()), nullptr);
  EXPECT_EQ(GameStuffListenerTask::Parse(other.get()), nullptr);
}

}  // namespace
