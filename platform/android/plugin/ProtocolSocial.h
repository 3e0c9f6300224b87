// The social protocol (plugin type 6) and its listener.
#pragma once

#include <atomic>
#include <map>
#include <string>

#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {

using TAchievementInfo = std::map<std::string, std::string>;

enum SocialRetCode : int { kScoreSubmitSucceed = 0, kScoreSubmitFailed, kAchUnlockSucceed, kAchUnlockFailed };

// Receives a social plugin's results on the Java thread that reports them.
class SocialListener {
 public:
  virtual void onSocialResult(SocialRetCode code, const char* msg) = 0;

 protected:
  ~SocialListener() = default;
};

class ProtocolSocial : public PluginProtocol {
 public:
  void configDeveloperInfo(const std::map<std::string, std::string>& devInfo);
  void submitScore(const char* leaderboardID, int score);
  void showLeaderboard(const char* leaderboardID);
  void unlockAchievement(const TAchievementInfo& info);
  void showAchievements();

  void setListener(SocialListener* listener) { listener_ = listener; }
  SocialListener* getListener() const { return listener_; }

 private:
  std::atomic<SocialListener*> listener_{nullptr};
};

}  // namespace vistrel::plugin
