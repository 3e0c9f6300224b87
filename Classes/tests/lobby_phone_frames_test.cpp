// Golden pictures of every lobby, login and lobby-popup scene on the frame
// sizes of phones: one table of scenes by frames.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "Classes/tests/phone_frame_pictures.h"

namespace {

const char* const kScenes[] = {
    // The launch and the guest sign-up.
    "splash", "login", "guest-signup", "guest-signup-empty", "guest-signup-typed",
    // The home screen and what it opens.
    "home", "home-facebook", "stake-picker", "stake-picker-unaffordable", "stake-picker-variation", "leaderboard",
    "shop", "settings", "sound-options", "profile", "webview", "tutorial",
    // The lobby's popups.
    "about", "quit", "chips-popup", "daily-bonus", "level-up"};

using Case = std::tuple<const char*, vistrel::Size>;

class LobbyOnPhoneFrames : public ::testing::TestWithParam<Case> {};

TEST_P(LobbyOnPhoneFrames, MatchTheGoldenPicture) {
  phone_frames::ExpectPicture(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return phone_frames::TestName(std::get<0>(info.param), std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Scenes, LobbyOnPhoneFrames,
                         ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(phone_frames::kFrames)),
                         CaseName);

}  // namespace
