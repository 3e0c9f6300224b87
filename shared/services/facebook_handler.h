// The game's door to Facebook: the user plugin's named operations and results, and the
// plugin layer's Facebook agent for login, session facts and Graph friends pages.
#ifndef SHARED_SERVICES_FACEBOOK_HANDLER_H_
#define SHARED_SERVICES_FACEBOOK_HANDLER_H_

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/plugin/ProtocolUser.h"

class CFriend;

// The result of a friend invitation.
struct Invite {
  bool hasError = false;
  std::string errorText;
  std::string requestId;
  std::vector<std::string> friendIds;
};

// The user plugin "UserFacebook", or null when it cannot be loaded.
extern vistrel::plugin::ProtocolUser* protocolUser;

// The pieces between commas (adjacent commas give an empty piece, none follows a final comma).
std::vector<std::string> getVectorFromCommaSeperatedString(const std::string& text);

// One per process; operations on the main thread. Plugin results and agent completions arrive
// on Java threads and are moved to the main thread before they touch a callback, a text or a
// friends list. One stored callback per kind of operation, replaced by the next request of
// that kind.
class FacebookHandler final : public vistrel::plugin::UserActionListener {
 public:
  using FriendsCallback = std::function<void(std::vector<CFriend*>)>;
  using BoolCallback = std::function<void(bool)>;
  using TextCallback = std::function<void(std::string)>;
  using InviteCallback = std::function<void(Invite)>;
  using ParamMap = std::map<std::string, std::string>;

  // The handler, created on first use; loading "UserFacebook" with it.
  static FacebookHandler* getInstance();
  // Unloads the plugin and deletes the handler (friends held are freed).
  static void destroyInstance();

  FacebookHandler(const FacebookHandler&) = delete;
  FacebookHandler& operator=(const FacebookHandler&) = delete;

  // Plugin operations without a result.
  void activateApp();
  void deactivateApp();
  void publishInstall();
  void restoreSession(const std::string& accountId, const std::string& accessToken);
  void logEvent(const std::string& first, const std::string& second, const ParamMap& params);
  void fetchThirdPartyId();
  // The plugin's purchase log, then the agent's.
  void logPurchase(float amount, const std::string& currency, const ParamMap& params);

  // Operations answered by a result code to their stored callback.
  void inviteFriendHelper(const std::string& text, const std::string& friendIds,
                          InviteCallback callback, bool flag);
  void inviteFriend(const std::string& text, const std::string& friendIds, InviteCallback callback,
                    bool flag);
  void inviteFriend(const std::string& text, const std::vector<std::string>& friendIds,
                    InviteCallback callback, bool flag);
  void share(const std::string& first, const std::string& second, BoolCallback callback);
  void shareInPortrait(const std::string& first, const std::string& second, BoolCallback callback);
  void appRequest(BoolCallback callback, const std::string& first, const std::string& second);
  void getRefferalCode(TextCallback callback);
  void getEmailId(TextCallback callback);
  void getName(TextCallback callback);
  // True at once when every permission is granted; else asks the plugin.
  void requestForPermission(const std::string& permissions, BoolCallback callback);

  // The gender the plugin reported; asks it while none is known.
  std::string getGender();
  std::vector<std::string> getGrantedPermissions();
  // Every comma-separated piece is granted exactly; true for an empty text.
  bool isPermissionGranted(const std::string& permissions);

  // The agent's session.
  bool isLoggedIn();
  std::string getAccessToken();
  std::string getUserId();
  void login(const std::string& permissions, BoolCallback callback);
  void loginWithThirdPartyId(const std::string& permissions, BoolCallback callback);
  void logout();
  // The stored third party id with "_" before every "_" and upper-case letter, lower-cased.
  std::string getThirdPartyId();

  // Collects every page of the Graph list and hands the friends to the callback, which owns
  // them. The text of the second forms is not read.
  void getInvitableFriends(FriendsCallback callback);
  void getInvitableFriends(const std::string& text, FriendsCallback callback);
  void getGameFriends(FriendsCallback callback);
  void getGameFriends(const std::string& text, FriendsCallback callback);

  // A plugin result; any thread.
  void onActionResult(vistrel::plugin::ProtocolUser* plugin,
                      vistrel::plugin::UserActionResultCode code, const char* msg) override;

 private:
  FacebookHandler();
  ~FacebookHandler();

  enum class FriendsKind { kInvitable, kGame };

  // Runs |fn| on the main thread while the handler lives.
  void post(std::function<void()> fn);
  // The plugin, or null after the log line.
  vistrel::plugin::ProtocolUser* plugin();
  void call(const char* operation);
  void call(const char* operation, const std::string& first, const std::string& second);
  // A result on the main thread; |hasMessage| false for a null message.
  void handleResult(int code, const std::string& message, bool hasMessage);
  void requestFriendsPage(FriendsKind kind, const std::string& cursor);
  void onFriendsPage(FriendsKind kind, const std::string& body);
  static void freeFriends(std::vector<CFriend*>& friends);

  static FacebookHandler* instance_;

  const char* const tag_ = "FacebookHandler";
  std::string gender_;
  FriendsCallback invitableFriendsCallback_;
  FriendsCallback gameFriendsCallback_;
  InviteCallback inviteCallback_;
  BoolCallback shareCallback_;
  BoolCallback appInviteCallback_;
  BoolCallback loginCallback_;
  BoolCallback permissionCallback_;
  TextCallback referralCodeCallback_;
  std::vector<CFriend*> invitableFriends_;  // owned until handed to the callback
  std::vector<CFriend*> gameFriends_;       // owned until handed to the callback
  TextCallback emailCallback_;
  TextCallback nameCallback_;
  std::string thirdPartyId_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

#endif  // SHARED_SERVICES_FACEBOOK_HANDLER_H_
