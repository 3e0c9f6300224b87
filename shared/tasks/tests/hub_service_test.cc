// The hub's server-message listeners and the game vCard end to end against the scripted service.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shared/session/cjabber.h"
#include "shared/session/tests/hub_test_support.h"
#include "shared/tasks/adminmessageinfo.h"
#include "shared/tasks/analyticsparametertask.h"
#include "shared/tasks/friendinfo.h"
#include "shared/tasks/hubservertasks.h"
#include "shared/tasks/vcardinfostrt.h"

namespace talk_common {
namespace {

using buzz::testing_support::HubTest;
using Strings = std::vector<std::string>;

// Records what the hub delivers, and starts the analytics listener from
// SignalInitListeners on the XMPP thread, as the analytics router does.
class Deliveries : public sigslot::has_slots<> {
 public:
  void Attach(CJabber* hub) {
    main_ = std::this_thread::get_id();
    hub->SignalDeepLink.connect(this, &Deliveries::OnDeepLink);
    hub->SignalAdminMessage.connect(this, &Deliveries::OnAdminMessage);
    hub->SignalFBPost.connect(this, &Deliveries::OnFBPost);
    hub->SignalFriendsList.connect(this, &Deliveries::OnFriendsList);
    hub->SignalVcardInfo.connect(this, &Deliveries::OnVcardInfo);
    hub->SignalVcardInfoError.connect(this, &Deliveries::OnVcardInfoError);
    hub->SignalInitListeners.connect(this, &Deliveries::OnInitListeners);
  }
  Strings events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  bool Has(const std::string& event) {
    for (const std::string& e : events()) {
      if (e == event) return true;
    }
    return false;
  }
  bool off_main() const { return off_main_.load(); }
  std::string vcard_path;

 private:
  void Note(const std::string& event) {
    if (std::this_thread::get_id() != main_) off_main_ = true;
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
  }
  void OnDeepLink(std::string link) { Note("deeplink " + link); }
  void OnAdminMessage(AdminMessageInfo* message) {
    std::string bonus;
    for (const auto& [day, amount] : message->loyalty_bonus) {
      bonus += " " + std::to_string(day) + ":" + std::to_string(amount);
    }
    Note("admin " + message->type + "|" + message->heading + "|" + message->message + "|" +
         std::to_string(message->today) + "|" + std::to_string(message->time_left) + "|" + bonus);
  }
  void OnFBPost(std::string post) { Note("fbpost '" + post + "'"); }
  void OnFriendsList(std::vector<FriendInfo>* list, bool end) {
    std::string names;
    for (const FriendInfo& f : *list) names += " " + f.name + "/" + f.fb_id + "/" + f.status;
    Note(std::string("friends") + (end ? " end" : "") + names);
  }
  void OnVcardInfo(VCardInfoStrt* card) {
    vcard_path = card->path;
    Note("vcard " + card->nickname);
  }
  void OnVcardInfoError() { Note("vcard-error"); }
  void OnInitListeners() {
    auto* task = new AnalyticsParameterTask(CJabber::getXmppClient());
    task->SetCallback([this](AnalyticsParameter* p) {
      Note("analytics " + p->level + " " + p->keys_ini_url);
      delete p;
    });
    task->Start();
  }

  std::thread::id main_;
  std::atomic<bool> off_main_{false};
  std::mutex mutex_;
  Strings events_;
};

class HubServerMessagesTest : public HubTest {
 protected:
  HubServerMessagesTest() { HubServerTasks::Install(); }
  Deliveries deliveries_;
};

TEST_F(HubServerMessagesTest, ListenersTakeTheServicesPushesAndTheVcardPhotoIsWritten) {
  StartHub(fake_service::ScenarioPath("server_messages.json"));
  deliveries_.Attach(hub_);
  hub_->LoginFacebook("fb_123", "token-1");
  ASSERT_TRUE(WaitLoggedIn());
  ASSERT_EQ(recorder_.Count("in "), 1);
  const Strings expected = {
      "deeplink glimvane://play_public",
      "deeplink glimvane://open_product_store",
      "admin offer|Big sale|50% & more|2|3600| 1:100",
      "admin |Second||0|0|",
      "fbpost 'Won 500 chips'",
      "fbpost ''",
      "analytics 7 https://cdn.game.test/keys.ini",
      "friends Ann/11/online Me/123/online",
      "friends end Bob/12/offline",
  };
  ASSERT_TRUE(RunMainUntil([&] { return deliveries_.events().size() >= expected.size(); }))
      << ::testing::PrintToString(deliveries_.events());
  EXPECT_EQ(deliveries_.events(), expected);
  // The store learned the friends but not the player.
  CFriendStore* store = hub_->GetFriendStore();
  ASSERT_NE(store->GetFriend("11"), nullptr);
  ASSERT_NE(store->GetFriend("12"), nullptr);
  EXPECT_EQ(store->GetFriend("123"), nullptr);
  EXPECT_EQ(store->GetFriend("66"), nullptr);

  auto* card = new VCardInfoStrt();
  card->fb_id = "123";
  card->nickname = "Guest 7";
  card->avatar = "avatar_3";
  hub_->SetVCard(card);
  ASSERT_TRUE(RunMainUntil([&] { return deliveries_.Has("vcard Guest 7"); }));
  EXPECT_EQ(deliveries_.vcard_path, engine_.writablePath() + "fb_123.png");
  std::ifstream photo(engine_.writablePath() + "fb_123.png", std::ios::binary);
  std::stringstream bytes;
  bytes << photo.rdbuf();
  EXPECT_EQ(bytes.str(), "\x89PNG\r\n\x1a\n");
  EXPECT_FALSE(deliveries_.off_main());

  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  // No violation: every set acknowledged once, no get answered, the
  // stranger's pushes refused.
  EXPECT_EQ(service_.Stop(), 0);
  Strings acks;
  for (const std::string& line : service_.Events("ack")) {
    acks.push_back(fake_service::StringField(line, "push") + " " +
                   fake_service::StringField(line, "type"));
  }
  std::sort(acks.begin(), acks.end());
  EXPECT_EQ(acks, (Strings{"admin-set result", "analytics-set result", "deeplink-set result",
                           "fbpost-set result", "friends-set result", "stranger-admin error",
                           "stranger-analytics error", "stranger-deeplink error",
                           "stranger-fbpost error", "stranger-friends error"}));
  // The vCard went to the game service as the request's builder made it.
  std::string vcard_request;
  for (const std::string& s : service_.ClientStanzas()) {
    if (s.find("ravlen:game:vcards") != std::string::npos) vcard_request = s;
  }
  EXPECT_NE(vcard_request.find("to=\"tarsu.game.test\""), std::string::npos) << vcard_request;
  EXPECT_NE(vcard_request.find("<BINVAL>avatar_3</BINVAL></PHOTO><NICKNAME>Guest 7</NICKNAME>"),
            std::string::npos)
      << vcard_request;
}

TEST_F(HubServerMessagesTest, AnErrorAnswerToTheVcardIsReportedAndWritesNothing) {
  StartHub(WriteScenario("vcard_error", R"({"login": {"domain": "game.test"}, "requests": [
      {"ns": "ravlen:game:vcards", "required": true, "do": [{"do": "reply", "type": "error"}]}]})"));
  deliveries_.Attach(hub_);
  hub_->LoginFacebook("fb_5", "token-5");
  ASSERT_TRUE(WaitLoggedIn());
  auto* card = new VCardInfoStrt();
  card->fb_id = "5";
  hub_->SetVCard(card);
  ASSERT_TRUE(RunMainUntil([&] { return deliveries_.Has("vcard-error"); }));
  EXPECT_FALSE(std::ifstream(engine_.writablePath() + "fb_5.png").good());
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(HubServerMessagesTest, AVcardOutsideAnOpenSessionIsFreedUnsentUnderASan) {
  StartHub(fake_service::ScenarioPath("login_success.json"));
  deliveries_.Attach(hub_);
  // Freed at once (ASan watches): nothing is open.
  hub_->SetVCard(new VCardInfoStrt());
  hub_->GetVcardInfo(new VCardInfoStrt());
  RunMainFor(20);
  EXPECT_TRUE(deliveries_.events().empty());
}

}  // namespace
}  // namespace talk_common
