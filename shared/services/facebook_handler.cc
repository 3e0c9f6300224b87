// The game's door to Facebook.
#include "shared/services/facebook_handler.h"

#include <cctype>
#include <utility>

#include "platform/android/plugin/FacebookAgent.h"
#include "platform/android/plugin/PluginManager.h"
#include "platform/android/plugin/PluginParam.h"
#include "shared/foundation/log.h"
#include "shared/services/analytics_handler.h"
#include "shared/services/friends_page.h"
#include "shared/services/main_thread.h"
#include "shared/session/cfriend.h"

using vistrel::plugin::FacebookAgent;
using vistrel::plugin::PluginManager;
using vistrel::plugin::PluginParam;
using vistrel::plugin::ProtocolUser;

namespace {

// Turns the game's Facebook requests into calls on two back ends: a plugin driven by operation
// names, and the agent for login, session facts and friends lists. A plugin request that expects
// an answer keeps its callback in a slot. The answer enters through onActionResult, moves to the
// main thread and is sorted by number in handleResult, which runs the slot. Agent answers make the
// same move but carry their own lambda. The token alive_ guards both moves, so an answer for a
// deleted handler is dropped.
constexpr const char* kPluginName = "UserFacebook";

ravlen::Log* logger() { return ravlen::Log::getInstance(); }

}  // namespace

// Set by the handler's constructor and cleared by its destructor, so it is null until the first
// getInstance().
ProtocolUser* protocolUser = nullptr;

FacebookHandler* FacebookHandler::instance_ = nullptr;

std::vector<std::string> getVectorFromCommaSeperatedString(const std::string& text) {
  return ravlen::AnalyticsHandler::getVectorFromTokenSeperatedString(text, ',');
}

// Creation takes no lock, so it relies on the main-thread rule. After destroyInstance() the next
// call builds a new handler and loads the plugin again.
FacebookHandler* FacebookHandler::getInstance() {
  if (!instance_) instance_ = new FacebookHandler();
  return instance_;
}

void FacebookHandler::destroyInstance() {
  delete instance_;
  instance_ = nullptr;
}

FacebookHandler::FacebookHandler() {
  // The cast gives null both when nothing was loaded and when the loaded plugin is not a
  // ProtocolUser; the handler then works with the agent alone.
  protocolUser = dynamic_cast<ProtocolUser*>(PluginManager::getInstance()->loadPlugin(kPluginName));
  if (protocolUser) protocolUser->setActionListener(this);
}

FacebookHandler::~FacebookHandler() {
  if (protocolUser) {
    PluginManager::getInstance()->unloadPlugin(kPluginName);
    // The global outlives the handler, so it must not keep pointing at the unloaded plugin.
    protocolUser = nullptr;
  }
  freeFriends(invitableFriends_);
  freeFriends(gameFriends_);
}

// alive_ is a member and expires with the handler, which is what makes capturing a bare this in
// |fn| acceptable.
void FacebookHandler::post(std::function<void()> fn) {
  ravlen::postToMainThreadWhileAlive(alive_, std::move(fn));
}

ProtocolUser* FacebookHandler::plugin() {
  // No plugin is the desktop's normal case.
  if (!protocolUser) {
    logger()->writeLog(ravlen::Log::LOG_LEVEL_INFO, tag_, "not able to initiate protocolUser");
  }
  return protocolUser;
}

void FacebookHandler::call(const char* operation) {
  if (ProtocolUser* user = plugin()) user->callFuncWithParam(operation, nullptr);
}

void FacebookHandler::call(const char* operation, const std::string& first,
                           const std::string& second) {
  if (ProtocolUser* user = plugin()) {
    PluginParam a(first);
    PluginParam b(second);
    // The parameters are passed by address and the null ends the list, so the locals must live
    // until the call returns.
    user->callFuncWithParam(operation, &a, &b, nullptr);
  }
}

void FacebookHandler::activateApp() { call("activateApp"); }
void FacebookHandler::deactivateApp() { call("deactivateApp"); }
void FacebookHandler::publishInstall() { call("publishInstall"); }
void FacebookHandler::fetchThirdPartyId() { call("fetchThirdPartyId"); }

void FacebookHandler::restoreSession(const std::string& accountId,
                                     const std::string& accessToken) {
  call("restoreSession", accountId, accessToken);
}

void FacebookHandler::logEvent(const std::string& first, const std::string& second,
                               const ParamMap& params) {
  if (ProtocolUser* user = plugin()) {
    PluginParam a(first);
    PluginParam b(second);
    PluginParam c(params);
    user->callFuncWithParam("logEvent", &a, &b, &c, nullptr);
  }
}

void FacebookHandler::logPurchase(float amount, const std::string& currency,
                                  const ParamMap& params) {
  if (ProtocolUser* user = plugin()) {
    PluginParam a(amount);
    PluginParam b(currency);
    PluginParam c(params);
    user->callFuncWithParam("logPurchase", &a, &b, &c, nullptr);
  }
  logger()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "LogPurchase (1)");
  // Runs outside the plugin check, so the agent logs the purchase even when no plugin is loaded;
  // |params| goes to the plugin only.
  FacebookAgent::getInstance()->logPurchase(amount, currency);
}

// Codes 3 and 4 answer this request. Without a plugin the callback is neither stored nor run. It
// is stored after the call, which relies on the result being handled as a later main-thread task.
void FacebookHandler::inviteFriendHelper(const std::string& text, const std::string& friendIds,
                                         InviteCallback callback, bool flag) {
  ProtocolUser* user = plugin();
  if (!user) return;
  PluginParam a(text);
  PluginParam b(friendIds);
  PluginParam c(flag);
  user->callFuncWithParam("gameRequest", &a, &b, &c, nullptr);
  inviteCallback_ = std::move(callback);
}

void FacebookHandler::inviteFriend(const std::string& text, const std::string& friendIds,
                                   InviteCallback callback, bool flag) {
  inviteFriendHelper(text, friendIds, std::move(callback), flag);
}

void FacebookHandler::inviteFriend(const std::string& text,
                                   const std::vector<std::string>& friendIds,
                                   InviteCallback callback, bool flag) {
  std::string joined;
  // Ids "1", "2" and "3" become "1,2,3"; an empty list gives an empty text.
  for (size_t i = 0; i < friendIds.size(); ++i) joined += (i ? "," : "") + friendIds[i];
  inviteFriendHelper(text, joined, std::move(callback), flag);
}

void FacebookHandler::share(const std::string& first, const std::string& second,
                            BoolCallback callback) {
  // call() would check the plugin too, but returning here keeps an earlier request's callback in
  // its slot when nothing can be asked.
  if (!plugin()) return;
  call("share", first, second);
  shareCallback_ = std::move(callback);
}

void FacebookHandler::shareInPortrait(const std::string& first, const std::string& second,
                                      BoolCallback callback) {
  if (!plugin()) return;
  call("sharePotrait", first, second);
  // The same slot as share(): codes 5 and 6 do not tell the two apart, so the later request of
  // either kind gets the answer.
  shareCallback_ = std::move(callback);
}

void FacebookHandler::appRequest(BoolCallback callback, const std::string& first,
                                 const std::string& second) {
  if (!plugin()) return;
  call("appInvite", first, second);
  appInviteCallback_ = std::move(callback);
}

void FacebookHandler::getRefferalCode(TextCallback callback) {
  if (!plugin()) return;
  call("getRefferalCode");
  referralCodeCallback_ = std::move(callback);
}

void FacebookHandler::getEmailId(TextCallback callback) {
  if (!plugin()) return;
  call("fetchEmailId");
  emailCallback_ = std::move(callback);
}

void FacebookHandler::getName(TextCallback callback) {
  if (!plugin()) return;
  call("fetchName");
  nameCallback_ = std::move(callback);
}

void FacebookHandler::requestForPermission(const std::string& permissions,
                                           BoolCallback callback) {
  // When nothing is left to ask for, the callback runs before this method returns and
  // permissionCallback_ stays untouched.
  if (isPermissionGranted(permissions)) {
    if (callback) callback(true);
    return;
  }
  ProtocolUser* user = plugin();
  if (!user) return;
  permissionCallback_ = std::move(callback);
  PluginParam a(permissions);
  user->callFuncWithParam("requestForPermission", &a, nullptr);
}

// Does not wait for the plugin: the answer comes as code 7 and fills gender_, so a first call
// normally returns an empty text and a later one the value. The global is read directly, which
// skips the log line of plugin().
std::string FacebookHandler::getGender() {
  if (protocolUser && gender_.empty()) protocolUser->callFuncWithParam("getGender", nullptr);
  return gender_;
}

std::vector<std::string> FacebookHandler::getGrantedPermissions() {
  if (!protocolUser) return {};
  return getVectorFromCommaSeperatedString(
      protocolUser->callStringFuncWithParam("getPermissionList", nullptr));
}

// Compares whole pieces, with case and blanks counting. With "email" granted, "email" passes but
// "email,user_friends" fails at its second piece. Without a plugin the granted list is empty, so a
// text with at least one piece fails.
bool FacebookHandler::isPermissionGranted(const std::string& permissions) {
  const std::vector<std::string> granted = getGrantedPermissions();
  for (const std::string& wanted : getVectorFromCommaSeperatedString(permissions)) {
    bool found = false;
    for (const std::string& have : granted) found = found || have == wanted;
    if (!found) return false;
  }
  return true;
}

bool FacebookHandler::isLoggedIn() {
  FacebookAgent* agent = FacebookAgent::getInstance();
  // The agent's flag alone is not enough: a session without a token or a user id counts as logged
  // out.
  return agent->isLoggedIn() && !agent->getAccessToken().empty() && !agent->getUserID().empty();
}

std::string FacebookHandler::getAccessToken() {
  FacebookAgent* agent = FacebookAgent::getInstance();
  return agent->isLoggedIn() ? agent->getAccessToken() : std::string();
}

std::string FacebookHandler::getUserId() { return FacebookAgent::getInstance()->getUserID(); }

void FacebookHandler::login(const std::string& permissions, BoolCallback callback) {
  logger()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "login");
  loginCallback_ = std::move(callback);
  // A session that already covers |permissions| is answered at once, without the agent. The
  // callback has to be in its slot before this, since the slot is what gets run.
  if (isLoggedIn() && isPermissionGranted(permissions)) {
    if (loginCallback_) {
      BoolCallback run = loginCallback_;  // it may replace itself
      run(true);
    }
    return;
  }
  // The completion comes on a Java thread and may outlive the handler: it holds only the token.
  std::weak_ptr<int> alive = alive_;
  FacebookAgent::getInstance()->login(permissions, [this, alive](int ret, const std::string& msg) {
    ravlen::postToMainThreadWhileAlive(alive, [this, ret, msg] {
      logger()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "type is %d, msg is %s", ret,
                         msg.c_str());
      if (loginCallback_) {
        BoolCallback callback = loginCallback_;  // it may replace itself
        // The outcome is read from the session; |ret| and |msg| serve the log line only.
        callback(isLoggedIn());
      }
    });
  });
}

// Chains two requests through the one login slot. login() first stores the lambda below; on
// success the lambda puts |callback| in its place and asks for the id. Code 10 then stores the id
// and runs |callback|, so getThirdPartyId() is already filled when it is called; code 11 runs it
// with false. Replacing the slot from inside works because login results run a copy of it.
void FacebookHandler::loginWithThirdPartyId(const std::string& permissions,
                                            BoolCallback callback) {
  login(permissions, [this, callback](bool success) {
    if (!success) {
      if (callback) callback(false);
      return;
    }
    loginCallback_ = callback;
    call("fetchThirdPartyId");
  });
}

void FacebookHandler::logout() {
  thirdPartyId_.clear();
  FacebookAgent::getInstance()->logout();
}

std::string FacebookHandler::getThirdPartyId() {
  // The stored id stays as the plugin gave it; only the copy is escaped.
  std::string escaped;
  // "aB_c" becomes "a_b__c": the mark before a capital keeps it distinct from a small letter once
  // lower-cased. The unsigned cast is needed because the character functions are undefined for
  // negative values.
  for (char c : thirdPartyId_) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '_' || std::isupper(u)) escaped += '_';
    escaped += static_cast<char>(std::tolower(u));
  }
  return escaped;
}

void FacebookHandler::getInvitableFriends(FriendsCallback callback) {
  // Drops friends still held from an earlier collection, so that they do not show up in the new
  // list.
  freeFriends(invitableFriends_);
  requestFriendsPage(FriendsKind::kInvitable, "");
  invitableFriendsCallback_ = std::move(callback);
}

void FacebookHandler::getInvitableFriends(const std::string&, FriendsCallback callback) {
  getInvitableFriends(std::move(callback));
}

void FacebookHandler::getGameFriends(FriendsCallback callback) {
  freeFriends(gameFriends_);
  requestFriendsPage(FriendsKind::kGame, "");
  gameFriendsCallback_ = std::move(callback);
}

void FacebookHandler::getGameFriends(const std::string&, FriendsCallback callback) {
  getGameFriends(std::move(callback));
}

void FacebookHandler::requestFriendsPage(FriendsKind kind, const std::string& cursor) {
  FacebookAgent::FBInfo params{{"limit", "1000"}};
  // The first page is asked for without a cursor; later ones pass on the |after| of the page
  // before.
  if (!cursor.empty()) params["after"] = cursor;
  const char* path = kind == FriendsKind::kInvitable ? "/me/invitable_friends" : "/me/friends";
  std::weak_ptr<int> alive = alive_;
  FacebookAgent::getInstance()->api(
      path, FacebookAgent::HttpMethod::Get, params,
      [this, kind, alive](int, const std::string& body) {
        ravlen::postToMainThreadWhileAlive(alive, [this, kind, body] { onFriendsPage(kind, body); });
      });
}

// Adds one page to the list, then either asks for the next page or finishes. Two pages of 1000 and
// 200 friends give one callback with 1200. A body that does not parse ends the collection too, and
// the callback gets what was gathered up to then.
void FacebookHandler::onFriendsPage(FriendsKind kind, const std::string& body) {
  const bool invitable = kind == FriendsKind::kInvitable;
  std::vector<CFriend*>& list = invitable ? invitableFriends_ : gameFriends_;
  const ravlen::FriendsPage page = ravlen::FriendsPage::parse(body, invitable);
  for (const ravlen::FriendsPage::Entry& entry : page.friends) {
    auto* person = new CFriend(entry.name, entry.id, "", "offline", "");
    if (!entry.picture.empty()) person->setImageLink(entry.picture);
    list.push_back(person);
  }
  if (page.parsed && page.hasNext) {
    requestFriendsPage(kind, page.after);
    return;
  }
  const FriendsCallback& callback = invitable ? invitableFriendsCallback_ : gameFriendsCallback_;
  if (callback) {
    std::vector<CFriend*> taken;
    // Emptying the member first matters: the callback may start a new collection, whose
    // freeFriends() would otherwise delete the people just handed over.
    taken.swap(list);  // the receiver owns them now
    FriendsCallback copy = callback;
    copy(std::move(taken));
  } else {
    freeFriends(list);
  }
}

void FacebookHandler::freeFriends(std::vector<CFriend*>& friends) {
  for (CFriend* person : friends) delete person;
  friends.clear();
}

void FacebookHandler::onActionResult(ProtocolUser*, vistrel::plugin::UserActionResultCode code,
                                     const char* msg) {
  const bool hasMessage = msg != nullptr;
  // The text is copied before the move to the main thread, as |msg| need not outlive this call. A
  // null turns into an empty text, so hasMessage keeps the difference.
  std::string message = msg ? msg : "";
  post([this, code, message = std::move(message), hasMessage] {
    handleResult(static_cast<int>(code), message, hasMessage);
  });
}

void FacebookHandler::handleResult(int code, const std::string& message, bool hasMessage) {
  ravlen::Log* log = logger();
  // A callback may issue a new request of its kind and so replace itself: each runs a copy.
  auto run = [](const auto& slot, auto value) {
    if (slot) {
      auto copy = slot;
      copy(value);
    }
  };
  switch (code) {
    case 0:
    case 1:
      // Neither code decides the outcome by itself; the callback gets the session's state at this
      // moment.
      run(loginCallback_, isLoggedIn());
      break;
    case 3: {
      log->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "Invite Success called ");
      if (!inviteCallback_) break;
      Invite invite;
      if (hasMessage && !message.empty()) {
        // The first piece is the request id and the rest are friends: "77,12,15" gives requestId
        // "77" and friendIds "12" and "15". A lone "77" leaves friendIds empty.
        std::vector<std::string> pieces = getVectorFromCommaSeperatedString(message);
        if (!pieces.empty()) {
          invite.requestId = pieces.front();
          invite.friendIds.assign(pieces.begin() + 1, pieces.end());
        }
      } else {
        invite.hasError = true;
        invite.errorText = "Invite success but request id is null";
      }
      // Invite callbacks run once, unlike the other slots, which keep theirs. Emptying the slot
      // before the call lets the callback send a new invitation without losing the new callback.
      InviteCallback callback = std::exchange(inviteCallback_, nullptr);
      callback(std::move(invite));
      break;
    }
    case 4: {
      log->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "Invite Error called ");
      if (!inviteCallback_) break;
      Invite invite;
      invite.hasError = true;
      if (hasMessage) invite.errorText = message;
      InviteCallback callback = std::exchange(inviteCallback_, nullptr);
      callback(std::move(invite));
      break;
    }
    case 5:
      log->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "Sharing success");
      run(shareCallback_, true);
      break;
    case 6:
      log->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "Sharing Error called ");
      run(shareCallback_, false);
      break;
    case 7:
      log->writeLog(ravlen::Log::LOG_LEVEL_TRACE, tag_, "Gender Type called ");
      gender_ = message;
      break;
    case 8:
      run(appInviteCallback_, true);
      break;
    case 9:
      run(appInviteCallback_, false);
      break;
    case 10:
      // Stored before the callback runs, so that the callback can read it through
      // getThirdPartyId().
      thirdPartyId_ = message;
      run(loginCallback_, isLoggedIn());
      break;
    case 11:
      run(loginCallback_, false);
      break;
    case 12:
    case 13:
      // Both codes hand over the message as it came, so the callback cannot tell which one
      // arrived.
      run(referralCodeCallback_, message);
      break;
    case 17:
      run(permissionCallback_, true);
      break;
    case 18:
      run(permissionCallback_, false);
      break;
    case 19:
      run(emailCallback_, message);
      break;
    case 20:
      // An empty text is how a TextCallback learns that there is no value; code 22 does the same
      // for the name.
      run(emailCallback_, std::string());
      break;
    case 21:
      run(nameCallback_, message);
      break;
    case 22:
      run(nameCallback_, std::string());
      break;
    default:
      break;
  }
}
