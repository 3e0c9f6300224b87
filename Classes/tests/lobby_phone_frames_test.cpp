// Golden pictures of every lobby, login and lobby-popup scene on the frame
// sizes of phones: one table of scenes by frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "Classes/tests/phone_frame_pictures.h"

namespace {

const char* const kScenes[] = {
    "about",        "chips-popup",    "daily-bonus", "guest-signup", "guest-signup-empty",
    "guest-signup-typed", "home",     "home-facebook", "leaderboard", "level-up",
    "login",        "profile",        "quit",        "settings",     "shop",
    "sound-options", "splash",        "stake-picker", "stake-picker-unaffordable", "stake-picker-variation",
    "tutorial",     "webview"};

using Case = std::tuple<const char*, vistrel::Size>;

class LobbyOnPhoneFrames : public ::testing::TestWithParam<Case> {};

TEST_P(LobbyOnPhoneFrames, MatchTheGoldenPicture) {
  phone_frames::ExpectPicture(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::string(std::get<0>(info.param)) + "_" + phone_frames::FrameName(std::get<1>(info.param));
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, LobbyOnPhoneFrames,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(phone_frames::kFrames)),
                         CaseName);

}  // namespace
