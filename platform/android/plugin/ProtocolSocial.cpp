// The social protocol (plugin type 6) and its result entry.
#include "platform/android/plugin/ProtocolSocial.h"

#include "platform/android/jni/JavaText.h"
#include "platform/android/plugin/PluginUtils.h"

namespace vistrel::plugin {

void ProtocolSocial::configDeveloperInfo(const std::map<std::string, std::string>& devInfo) {
  PluginParam info(devInfo);
  callFuncWithParam("configDeveloperInfo", std::vector<PluginParam*>{&info});
}

void ProtocolSocial::submitScore(const char* leaderboardID, int score) {
  PluginParam board(leaderboardID);
  PluginParam value(score);
  callFuncWithParam("submitScore", std::vector<PluginParam*>{&board, &value});
}

void ProtocolSocial::showLeaderboard(const char* leaderboardID) {
  PluginParam board(leaderboardID);
  callFuncWithParam("showLeaderboard", std::vector<PluginParam*>{&board});
}

void ProtocolSocial::unlockAchievement(const TAchievementInfo& info) {
  PluginParam achievement(info);
  callFuncWithParam("unlockAchievement", std::vector<PluginParam*>{&achievement});
}

void ProtocolSocial::showAchievements() {
  callFuncWithParam("showAchievements", std::vector<PluginParam*>{});
}

}  // namespace vistrel::plugin

extern "C" JNIEXPORT void JNICALL Java_org_vistrel_plugin_SocialWrapper_nativeOnSocialResult(
    JNIEnv*, jclass, jstring className, jint ret, jstring msg) {
  using namespace vistrel::plugin;
  const vistrel::JavaText name(className);
  const vistrel::JavaText message(msg);
  PluginUtils::deliverTo<ProtocolSocial>(name.str(), [&](ProtocolSocial* social) {
    if (SocialListener* listener = social->getListener()) {
      listener->onSocialResult(static_cast<SocialRetCode>(ret), message.get());
    }
  });
}
