// The hub's friend, leaderboard, store and dormant deliveries on the main thread, and its dormant requests against the scripted service.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shared/foundation/sqlite_helper.h"
#include "shared/session/cjabber.h"
#include "shared/session/currentuser.h"
#include "shared/session/purchasedb.h"
#include "shared/session/tests/hub_test_support.h"
#include "shared/tasks/friendinfo.h"
#include "shared/tasks/gamepromotionstask.h"
#include "shared/tasks/giftstoretasks.h"
#include "shared/tasks/hubservertasks.h"
#include "shared/tasks/pdmadtasks.h"
#include "shared/tasks/socialtasks.h"
#include "shared/tasks/tests/signal_log.h"
#include "shared/tasks/vcardinfostrt.h"

namespace talk_common {
namespace {

using buzz::testing_support::HubTest;
using Strings = std::vector<std::string>;

// The store calls the hub makes, recorded.
class StoreServices : public buzz::testing_support::RecordingServices {
 public:
  void PurchaseProduct(const std::string& id, const std::string& user) override {
    // The quotes keep an empty user visible: the store test expects "purchase p1 for ''".
    calls.Note("purchase " + id + " for '" + user + "'");
  }
  void ConsumeProduct(const std::string& data, const std::string& signature) override {
    calls.Note("consume " + data + " " + signature);
  }
  void RequestForProducts(const std::vector<std::string>& ids) override {
    std::string text = "details";
    // Ids keep their order and their duplicates, so p1, p2, p1 is noted as "details p1 p2 p1".
    for (const std::string& id : ids) text += " " + id;
    calls.Note(text);
  }
  testing_support::SignalLog calls;
};

// Records which dormant requests reached the XMPP thread.
class RecordingServerTasks : public HubServerTasks {
 public:
  void StartPromotions(CJabber* hub, buzz::XmppClient* client, const buzz::Jid& to,
                       const std::string& platform) override {
    // Noted before the call is passed on, so the real request still goes out and the scripted
    // service can answer it.
    started.Note("promotions");
    HubServerTasks::StartPromotions(hub, client, to, platform);
  }
  void StartFacebookInvitation(CJabber* hub, buzz::XmppClient* client, const Strings& players,
                               const std::string& request_id, bool list,
                               const buzz::Jid& to) override {
    // The flag tells the two SendFacebookInvitation overloads apart: "invite" for a single player,
    // "invite-list" for a vector.
    started.Note(list ? "invite-list" : "invite");
    HubServerTasks::StartFacebookInvitation(hub, client, players, request_id, list, to);
  }
  testing_support::SignalLog started;
};

// Every delivery signal of the hub as a text, and whether all came on the main thread.
class Deliveries : public testing_support::SignalLog {
 public:
  // The hub must exist already, and whatever it signals before this call goes unrecorded. The
  // handlers turn their arguments into text at once, so no pointer to a record is kept after the
  // signal returns.
  void Attach(CJabber* hub) {
    hub->SignalFriendStatus.connect(this, &Deliveries::OnFriendStatus);
    hub->SignalFriendsList.connect(this, &Deliveries::OnFriendsList);
    hub->SignalFriendsLeaderBoard.connect(this, &Deliveries::OnLeaderBoard);
    hub->SignalFriendStore.connect(this, &Deliveries::OnFriendStore);
    hub->SignalProductsDetails.connect(this, &Deliveries::OnProductsDetails);
    hub->SignalPurchasedProduct.connect(this, &Deliveries::OnPurchasedProduct);
    hub->SignalVCardSet.connect(this, &Deliveries::OnVCardSet);
    hub->SignalVCardError.connect(this, &Deliveries::OnVCardError);
    hub->SignalBuddyVCardUpdated.connect(this, &Deliveries::OnBuddyVCard);
    hub->SignalBuyGiftItemReceived.connect(this, &Deliveries::OnGiftReceived);
    hub->SignalBuyGiftItemError.connect(this, &Deliveries::OnGiftError);
    hub->SignalBuyGiftItemSuccess.connect(this, &Deliveries::OnGift);
    hub->SignalGiftStoreHashError.connect(this, &Deliveries::OnGiftHashError);
    hub->SignalGiftStoreHash.connect(this, &Deliveries::OnGiftHash);
    hub->SignalGiftStoreItemsError.connect(this, &Deliveries::OnGiftItemsError);
    hub->SignalGiftStoreItems.connect(this, &Deliveries::OnGiftItems);
    hub->SignalGiftItemReceived.connect(this, &Deliveries::OnGiftItem);
    hub->SignalThemeStoreHashError.connect(this, &Deliveries::OnThemeHashError);
    hub->SignalThemeStoreHash.connect(this, &Deliveries::OnThemeHash);
    hub->SignalThemeStoreItemsError.connect(this, &Deliveries::OnThemeItemsError);
    hub->SignalThemeStoreItems.connect(this, &Deliveries::OnThemeItems);
    hub->SignalPurchaseThemeError.connect(this, &Deliveries::OnThemeError);
    hub->SignalPurchaseThemeSuccess.connect(this, &Deliveries::OnTheme);
    hub->SignalFeaturedTheme.connect(this, &Deliveries::OnFeatured);
    hub->SignalPdmsError.connect(this, &Deliveries::OnPdmsError);
    hub->SignalPdms.connect(this, &Deliveries::OnPdms);
    hub->SignalChatActionError.connect(this, &Deliveries::OnChatError);
    hub->SignalChatActionSuccess.connect(this, &Deliveries::OnChat);
    hub->SignalPromotionsError.connect(this, &Deliveries::OnPromotionsError);
    hub->SignalPromotions.connect(this, &Deliveries::OnPromotions);
    hub->SignalFacebookInvitationSuccess.connect(this, &Deliveries::OnInvited);
    hub->SignalFacebookInvitationError.connect(this, &Deliveries::OnInviteError);
  }
 private:
  void OnFriendStatus(CFriend* f) { Note("status " + f->GetFriendId() + " " + f->status()); }
  void OnFriendsList(std::vector<FriendInfo>* list, bool end) {
    Note("list " + std::to_string(list->size()) + (end ? " end" : ""));
  }
  static std::string Names(const std::vector<CFriend*>& friends) {
    // Each friend reads as name, "(me)" for the player, then money/level/xp, as in "
    // Nine:250/7/0". The leading space belongs to the friend, so an empty list leaves the bare
    // event name.
    std::string text;
    for (CFriend* f : friends) {
      text += " " + f->GetFriendName() + (f->isMe() ? "(me)" : "") + ":" +
              std::to_string(f->money()) + "/" + std::to_string(f->level()) + "/" +
              std::to_string(f->xp());
    }
    return text;
  }
  void OnLeaderBoard(std::vector<CFriend*> friends) { Note("leaderboard" + Names(friends)); }
  void OnFriendStore(std::vector<CFriend*> friends) { Note("store" + Names(friends)); }
  void OnProductsDetails(ProductAndOfferInfoStruct* record) {
    // The error text is quoted so that an empty one shows as ''. The id=price pairs then reveal
    // which products a merge reached.
    std::string text = "details '" + record->error_text + "'";
    for (ProductInfoStruct* p : record->getProducts()) text += " " + p->product_id + "=" + p->price;
    Note(text);
  }
  void OnPurchasedProduct(ProductInfoStruct* p) { Note("purchased " + p->product_id + " " + p->payload); }
  void OnVCardSet() { Note("vcard-set"); }
  void OnVCardError(const buzz::Jid& jid, bool flag) {
    Note("vcard-error " + jid.Str() + (flag ? " true" : " false"));
  }
  void OnBuddyVCard(const buzz::Jid& jid, const std::string& a, const std::string& b,
                    const std::string& c, bool flag) {
    Note("buddy-vcard " + jid.Str() + " " + a + " " + b + " " + c + (flag ? " true" : " false"));
  }
  void OnGiftReceived(std::string v) { Note("gift-received " + v); }
  void OnGiftError(std::string v) { Note("gift-error " + v); }
  void OnGift(GiftInfo* g) { Note("gift " + g->index); }
  void OnGiftHashError(std::string v) { Note("gift-hash-error " + v); }
  void OnGiftHash(std::string v) { Note("gift-hash " + v); }
  void OnGiftItemsError(std::string v) { Note("gift-items-error " + v); }
  void OnGiftItems(std::string hash, VirtualGiftStore* s) { Note("gift-items " + hash + " " + s->count); }
  void OnGiftItem(std::string a, std::string b, std::string c) {
    Note("gift-item " + a + " " + b + " " + c);
  }
  void OnThemeHashError(std::string v) { Note("theme-hash-error " + v); }
  void OnThemeHash(std::string v) { Note("theme-hash " + v); }
  void OnThemeItemsError(std::string v) { Note("theme-items-error " + v); }
  void OnThemeItems(std::string hash, buzz::VirtualThemeStore* s) {
    Note("theme-items " + hash + " " + s->count);
  }
  void OnThemeError(buzz::VirtualTheme t) { Note("theme-error " + t.name); }
  void OnTheme(buzz::VirtualTheme t) { Note("theme " + t.name); }
  void OnFeatured(buzz::VirtualTheme t) { Note("featured " + t.name); }
  void OnPdmsError(std::string v) { Note("pdms-error " + v); }
  // at(0) throws on an empty list, so a test that triggers this signal must supply at least one
  // entry.
  void OnPdms(GamePdmsStruct* p) { Note("pdms " + p->pdms.at(0)); }
  void OnChatError(GameChatActionStruct* a) { Note("chat-error " + a->action); }
  void OnChat(GameChatActionStruct* a) { Note("chat " + a->action); }
  void OnPromotionsError(std::string v) { Note("promotions-error " + v); }
  void OnPromotions(std::vector<buzz::PromotionalGame>* games) {
    std::string names;
    for (const auto& g : *games) names += " " + g.name;
    Note("promotions" + names);
  }
  void OnInvited(std::string v) { Note("invited " + v); }
  void OnInviteError(std::string v) { Note("invite-error " + v); }

};

class HubDeliveriesTest : public HubTest {
 protected:
  // Installed in the constructor, before a test body starts its hub, so that the hub's requests
  // pass through the recorder.
  HubDeliveriesTest() { buzz::ServerTasks::Install(&server_tasks_); }
  ~HubDeliveriesTest() override {
    // The hub goes first, while the recorders it may still call are alive; members are destroyed
    // after this body. The second call then replaces the installed pointer to server_tasks_ before
    // that object dies.
    CJabber::destruct();
    HubServerTasks::Install();
  }

  // A hub that is not logged in, whose own user is |user|.
  void StartOffline(const std::string& user) {
    StartHubOnPort(1);
    hub_->GetSettings()->set_user(user);
    deliveries_.Attach(hub_);
  }

  static FriendInfoStrct* Page(const std::vector<FriendInfo>& friends, bool end) {
    auto* page = new FriendInfoStrct();
    *page->list = friends;
    page->end = end;
    return page;
  }
  static FriendInfo Friend(const std::string& name, const std::string& id,
                           const std::string& status) {
    return FriendInfo(name, id, id.empty() ? "" : "fb_" + id + "@game.test", "", "0", status,
                      true, "");
  }

  StoreServices store_;
  RecordingServerTasks server_tasks_;
  Deliveries deliveries_;
};

TEST_F(HubDeliveriesTest, APushedPageAddsTheFriendsButNeverThePlayerAndReportsChangedStatuses) {
  StartOffline("fb_123");
  // This friend has an empty id and starts offline, so the page's "Nobody" row finds it and its
  // change to online is reported.
  CFriend* local = new CFriend("Local", "", "", "offline", "");
  hub_->GetFriendStore()->AddFriend(local);
  hub_->OnFriendsList(Page({Friend("Me", "123", "online"),
                            // Only the exact own id is the player: 23 is a friend.
                            Friend("Sub", "23", "online"), Friend("Far", "129", "offline"),
                            // An empty id reaches only the stored friend without one.
                            Friend("Nobody", "", "online"),
                            // A repeated id is added once and set twice.
                            Friend("Ann", "11", "online"), Friend("Ann again", "11", "offline")},
                           false));
  hub_->OnFriendsList(Page({}, true));
  // Six events are due: four status changes and one list per page. The player's row reports
  // nothing, and neither does Far, who arrives offline.
  ASSERT_TRUE(RunMainUntil([&] { return deliveries_.events().size() >= 6; }));
  // The extra time lets a surplus event arrive before the exact comparison; the wait above would
  // accept six and miss a seventh.
  RunMainFor(20);
  // "list 6" counts the rows of the page as pushed, including the player and the repeated id, not
  // the friends that were stored.
  EXPECT_EQ(deliveries_.events(), (Strings{"status 23 online", "status  online", "status 11 online",
                                           "status 11 offline", "list 6", "list 0 end"}));
  CFriendStore* store = hub_->GetFriendStore();
  EXPECT_EQ(store->GetFriend("123"), nullptr);
  ASSERT_NE(store->GetFriend("23"), nullptr);
  ASSERT_NE(store->GetFriend("11"), nullptr);
  // The second row for id 11 changed the status but not the name.
  EXPECT_EQ(store->GetFriend("11")->GetFriendName(), "Ann");
  // The four are Local, Sub, Far and Ann. The player, "Nobody" and the repeated Ann added no
  // entry.
  EXPECT_EQ(hub_->GetFriendList().size(), 4u);
  EXPECT_FALSE(deliveries_.off_main());
}

TEST_F(HubDeliveriesTest, ALeaderboardIsMergedWithTheOwnRowAsThePlayerAndTextsReadAsNumbers) {
  StartOffline("fb_123");
  struct Row {
    const char* user;
    const char* name;
    const char* money;
    // These rows cover a normal number, plain letters, an empty text and a text that starts with a
    // letter; the last three are all expected to read as 0.
    const char* level;
  } rows[] = {
      {"fb_123@game.test", "Me", "500", "3"},
      {"fb_9@game.test", "Nine", "250", "7"},
      {"fb_8@game.test", "Eight", "abc", ""},
      {"fb_7@game.test", "Seven", "", "x1"},
  };
  auto board = std::make_unique<LeaderBoardInfo>();
  for (const Row& r : rows) {
    auto entry = std::make_unique<LeaderBoardEntry>();
    entry->user = r.user;
    entry->name = r.name;
    entry->money = r.money;
    entry->level = r.level;
    board->entries.push_back(std::move(entry));
  }
  hub_->OnLeaderBoardReceived(true, board.release());
  // No main loop run is needed: the call signals before it returns. The names come out
  // alphabetically rather than in row order, the player is missing from the store list, and the
  // player's 500 and 3 are not taken over. The xp is 0 throughout, since a row has no such field.
  EXPECT_EQ(deliveries_.events(),
            (Strings{"leaderboard Eight:0/0/0 Me(me):0/0/0 Nine:250/7/0 Seven:0/0/0",
                     "store Eight:0/0/0 Nine:250/7/0 Seven:0/0/0"}));
  // A failed answer is freed and changes nothing.
  auto failed = std::make_unique<LeaderBoardInfo>();
  failed->entries.push_back(std::make_unique<LeaderBoardEntry>());
  hub_->OnLeaderBoardReceived(false, failed.release());
  hub_->OnLeaderBoardReceived(true, nullptr);
  // Still the two events from the first board: neither the failed answer nor the null one signals
  // anything.
  EXPECT_EQ(deliveries_.events().size(), 2u);
  EXPECT_EQ(hub_->GetFriendsLeaderBoard().size(), 4u);
}

TEST_F(HubDeliveriesTest, StoreDetailsMergeIntoEveryHeldProductOfTheirIdOnTheMainThread) {
  StartOffline("fb_1");
  // Without a held record the store's answers change nothing.
  hub_->OnGetProductsSuccess({});
  hub_->OnGetProductsError("early");
  RunMainFor(20);
  EXPECT_TRUE(deliveries_.events().empty());

  auto* record = new ProductAndOfferInfoStruct();
  // The id p1 appears twice so that the test can tell a merge into every match from a merge into
  // the first.
  for (const char* id : {"p1", "p2", "p1"}) {
    record->products.push_back(std::make_unique<ProductInfoStruct>());
    record->products.back()->product_id = id;
    record->products.back()->price = "old";
  }
  hub_->GetProductsDetails(record);
  EXPECT_EQ(hub_->GetProductInfo(), record);
  ProductInfoStruct details;
  details.product_id = "p1";
  details.price = "80";
  details.title = "Chips";
  ProductInfoStruct unknown;
  // No held product has this id, so its details must vanish without adding a product or an event.
  unknown.product_id = "p3";
  unknown.price = "1";
  // The store answers on a thread of its own.
  std::thread store([&] {
    hub_->OnGetProductsSuccess({details, unknown});
    hub_->OnGetProductsError("Products request failed");
  });
  store.join();
  // Nothing is merged before the main thread runs.
  EXPECT_EQ(record->products[0]->price, "old");
  // One event per answer, two in all. The error answer delivers the same record again with its
  // text filled in, and the merged prices stay.
  ASSERT_TRUE(RunMainUntil([&] { return deliveries_.events().size() == 2; }));
  EXPECT_EQ(deliveries_.events(), (Strings{"details '' p1=80 p2=old p1=80",
                                           "details 'Products request failed' p1=80 p2=old p1=80"}));
  EXPECT_EQ(record->products[2]->title, "Chips");

  // A purchase takes the payload of the first product of its id, once.
  deliveries_.clear();
  hub_->PurchaseProduct("p1", "pay-1");
  // The payload is stored on the first p1 only; the other p1 at index 2 has none to give to a
  // later receipt.
  EXPECT_EQ(record->products[0]->payload, "pay-1");
  hub_->initDataStore();
  const std::string data = R"({"productId":"p1","orderId":"A"})";
  hub_->OnPurchaseSuccess(data, "s1");
  // The same receipt data comes again with another signature. The first call has taken the
  // payload, so this purchase is reported with an empty one, and it still gets a row of its own
  // below although the order id is equal.
  hub_->OnPurchaseSuccess(data, "s2");
  ASSERT_TRUE(RunMainUntil([&] { return deliveries_.events().size() == 2; }));
  EXPECT_EQ(deliveries_.events(), (Strings{"purchased p1 pay-1", "purchased p1 "}));
  EXPECT_EQ(store_.calls.events(),
            (Strings{"details p1 p2 p1", "purchase p1 for ''"}));
  // Not logged in: both rows wait, with the payload each purchase took.
  const auto pending = buzz::PurchaseDb::Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].payload, "pay-1");
  EXPECT_EQ(pending[1].payload, "");
  // A new record replaces (and frees) the held one.
  hub_->GetProductsDetails(new ProductAndOfferInfoStruct());
  // The local pointer named record dangles from here on, so the test asks the hub for the new one
  // instead of comparing the two.
  EXPECT_NE(hub_->GetProductInfo(), nullptr);
}

TEST_F(HubDeliveriesTest, EachCallbackEmitsOnceOnTheMainThreadAndFreesItsRecord) {
  StartOffline("fb_1");
  // The callbacks run on a foreign thread to prove that delivery moves to the main one. Each
  // release() gives up ownership, so the hub must free the record.
  std::thread caller([&] {
    auto gift = std::make_unique<GiftInfo>();
    gift->index = "4";
    auto gifts = std::make_unique<VirtualGiftStore>();
    gifts->count = "2";
    auto themes = std::make_unique<buzz::VirtualThemeStore>();
    themes->count = "3";
    buzz::VirtualTheme theme;
    theme.name = "Night";
    auto pdms = std::make_unique<GamePdmsStruct>();
    pdms->pdms = {"pdm-1"};
    auto blocked = std::make_unique<GameChatActionStruct>();
    blocked->action = "block";
    auto unblocked = std::make_unique<GameChatActionStruct>();
    unblocked->action = "unblock";
    auto games = std::make_unique<std::vector<buzz::PromotionalGame>>();
    games->push_back({"Rummy", "", ""});
    // This call has no counterpart in the expected list: it must emit none of the recorded
    // signals.
    hub_->OnFBPostReceived("ignored");
    hub_->OnBuyGiftItemReceived("r");
    hub_->OnBuyGiftItemError("e");
    hub_->OnBuyGiftItemSuccess(gift.release());
    hub_->OnGetGiftStoreHashError("he");
    hub_->OnGetGiftStoreHashSuccess("h1");
    hub_->OnGetGiftStoreItemsError("ie");
    hub_->OnGetGiftStoreItemsSuccess("h2", gifts.release());
    hub_->OnGiftItemReceived("5", "to", "from");
    hub_->OnGetThemeStoreHashError("te");
    hub_->OnGetThemeStoreHashSuccess("t1");
    hub_->OnGetThemeStoreItemsError("tie");
    hub_->OnGetThemeStoreItemsSuccess("t2", themes.release());
    // One theme serves three calls and stays owned by this lambda; it is not released like the
    // records.
    hub_->OnPurchaseThemeError(theme);
    hub_->OnPurchaseThemeSuccess(theme);
    hub_->OnFeaturedThemeReceived(theme);
    hub_->OnGetPdmsError("pe");
    hub_->OnGetPdmsSuccess(pdms.release());
    hub_->OnChatActionError(blocked.release());
    hub_->OnChatActionSuccess(unblocked.release());
    hub_->OnGamePromotionsError("Error");
    hub_->OnGamePromotionsSuccess(games.release());
    hub_->OnFacebookInvitationSuccess("req-1");
    hub_->OnFacebookInvitationError("req-2");
    hub_->OnVCardSet();
    hub_->OnVCardError(buzz::Jid("fb_2@game.test"), true);
    hub_->OnBuddyVCardUpdated(buzz::Jid("fb_3@game.test"), "a", "b", "c", false);
  });
  caller.join();
  // The thread has finished and its calls are made, yet nothing may be signalled until the main
  // loop runs.
  EXPECT_TRUE(deliveries_.events().empty());
  const Strings expected = {
      "gift-received r", "gift-error e", "gift 4", "gift-hash-error he", "gift-hash h1",
      "gift-items-error ie", "gift-items h2 2", "gift-item 5 to from", "theme-hash-error te",
      "theme-hash t1", "theme-items-error tie", "theme-items t2 3", "theme-error Night",
      "theme Night", "featured Night", "pdms-error pe", "pdms pdm-1", "chat-error block",
      "chat unblock", "promotions-error Error", "promotions Rummy", "invited req-1",
      "invite-error req-2", "vcard-set", "vcard-error fb_2@game.test true",
      "buddy-vcard fb_3@game.test a b c false",
  };
  // Waiting for "at least" lets a surplus event fall through to the exact comparison below, where
  // it shows up in the printed lists instead of as a timeout.
  ASSERT_TRUE(RunMainUntil([&] { return deliveries_.events().size() >= expected.size(); }));
  RunMainFor(20);
  EXPECT_EQ(deliveries_.events(), expected);
  EXPECT_FALSE(deliveries_.off_main());

  // Records posted just before the hub goes are freed unsignalled.
  hub_->OnBuyGiftItemSuccess(new GiftInfo());
  hub_->OnGamePromotionsSuccess(new std::vector<buzz::PromotionalGame>(1));
  // The main loop has not run since the two calls above, so their records are still waiting when
  // the hub is destroyed.
  CJabber::destruct();
  RunMainFor(20);
  EXPECT_EQ(deliveries_.events().size(), expected.size());
}

// The receipt flow without the JVM, so that the sanitizers see it too.
TEST_F(HubDeliveriesTest, AReceiptFromAnotherThreadIsConsumedRefusedOrKeptOnTheMainThread) {
  StartHub(fake_service::ScenarioPath("payment_answers.json"));
  deliveries_.Attach(hub_);
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  const std::string accepted = R"({"productId":"chips_1","orderId":"A"})";
  const std::string refused = R"({"productId":"chips_2","orderId":"B"})";
  const std::string kept = R"({"productId":"chips_3","orderId":"C"})";
  std::thread store([&] {
    // Three receipts with three outcomes: sig-409 is consumed and leaves no row, sig-4090 ends as
    // a refused row, and sig-500 stays pending.
    hub_->OnPurchaseSuccess(accepted, "sig-409");
    hub_->OnPurchaseSuccess(refused, "sig-4090");
    hub_->OnPurchaseSuccess(kept, "sig-500");
  });
  store.join();
  const auto rows = [] {
    // Sorting by rowid makes the result comparable with a fixed list, whatever order the answers
    // arrive in.
    return ravlen::SqliteHelper::getInstance()->select(
        "PurchaseDb", "SELECT state, productId FROM Purchases ORDER BY rowid", {});
  };
  const std::vector<Strings> answered = {{"refused", "chips_2"}, {"pending", "chips_3"}};
  const auto receipts = [&] {
    int n = 0;
    // The closing quote is part of the search text, so a longer namespace with the same beginning
    // is not counted.
    for (const std::string& s : service_.ClientStanzas()) n += s.find("ravlen:iq:payment\"") != std::string::npos;
    return n;
  };
  ASSERT_TRUE(RunMainUntil([&] {
    // All three conditions are needed: the rows alone could match before the consume call or the
    // last receipt had been seen.
    return rows() == answered && store_.calls.size() == 1 && receipts() == 3;
  })) << ::testing::PrintToString(rows());
  // Time for a late repeat: a second consume call or a changed row would break the two checks that
  // follow.
  RunMainFor(300);
  EXPECT_EQ(rows(), answered);
  EXPECT_EQ(store_.calls.events(), Strings{"consume " + accepted + " sig-409"});
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

// Every dormant request, in one go.
void RequestEverything(CJabber* hub) {
  hub->SendFacebookInvitation("p1", "req-1");
  // The vector type is spelled out because a bare {"p2", "p3"} would also fit std::string's
  // iterator pair constructor and make the overloads ambiguous.
  hub->SendFacebookInvitation(std::vector<std::string>{"p2", "p3"}, "req-2");
  hub->GetPromotionalGames();
  hub->performChatActionFor("a", "b", "c");
  hub->GetThemeStoreHash();
  hub->GetThemeStoreItems("hash");
  hub->purchaseTheme("a", "b", "c", "d");
}

TEST_F(HubDeliveriesTest, DormantRequestsGoOutOnlyWhileOpenAndItemsTwentyOneToTwentyFourSendNothing) {
  // The login delay leaves a window in which requests can be made while logging in. The rule that
  // matches req-1 stands before the general invitation rule, so req-1 gets a result and req-2 an
  // error.
  StartHub(WriteScenario("dormant", R"({"login": {"domain": "game.test", "delay_ms": 300},
      "service_jid": "tarsu.game.test", "requests": [
      {"ns": "game:iq:promotions", "required": true, "do": [{"do": "reply",
        "payload": "<app><name>Rummy</name><imageurl>u</imageurl><applink>l</applink></app>"}]},
      {"ns": "game:iq:facebook:invitation", "match": {"requestid": "req-1"}, "do": [{"do": "reply"}]},
      {"ns": "game:iq:facebook:invitation", "do": [{"do": "reply", "type": "error"}]}]})"));
  deliveries_.Attach(hub_);
  RequestEverything(hub_);  // no session
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(RunMainUntil([&] { return hub_->IsLoggingIn() && hub_->GetJabberState() == 2; }));
  RequestEverything(hub_);  // logging in
  ASSERT_TRUE(WaitLoggedIn());
  RunMainFor(50);
  // Two full rounds have been made by now. The list is still empty after login, so early requests
  // are dropped and not queued for the open session.
  EXPECT_TRUE(server_tasks_.started.events().empty());

  RequestEverything(hub_);
  ASSERT_TRUE(RunMainUntil([&] { return deliveries_.events().size() == 3; }))
      << ::testing::PrintToString(deliveries_.events());
  // The invitation replies carry no request id; the ids come from the tasks, which kept them when
  // sending.
  EXPECT_EQ(deliveries_.events(), (Strings{"invited req-1", "invite-error req-2", "promotions Rummy"}));
  EXPECT_EQ(server_tasks_.started.events(), (Strings{"invite", "invite-list", "promotions"}));
  Strings requests;
  for (const std::string& s : service_.ClientStanzas()) {
    // Pings and presence stanzas come from the session itself and would upset the count. rfind
    // with position 0 tests only the start of the text.
    if (s.find("id=\"ping\"") == std::string::npos && s.rfind("<presence", 0) != 0) {
      requests.push_back(s);
    }
  }
  // One round makes seven calls. The two theme store reads, the theme purchase and the chat action
  // must leave no stanza, so three remain.
  ASSERT_EQ(requests.size(), 3u) << ::testing::PrintToString(requests);
  // Stanza ids vary, so each is replaced by a fixed one to allow comparing the whole text.
  for (std::string& r : requests) r = testing_support::WithId(r, "ID");
  const std::string invite = "<iq type=\"get\" to=\"tarsu.game.test\" id=\"ID\"><query xmlns=\"game:iq:facebook:invitation\">";
  const auto child = [](const std::string& ns, const std::string& name, const std::string& text) {
    return "<" + name + " xmlns=\"" + ns + "\">" + text + "</" + name + ">";
  };
  const std::string fb = "game:iq:facebook:invitation";
  EXPECT_EQ(requests[0], invite + child(fb, "player", "p1") + child(fb, "requestid", "req-1") +
                             "</query></iq>");
  // Both players travel in one query as separate elements, in the order given, with the request id
  // last.
  EXPECT_EQ(requests[1], invite + child(fb, "player", "p2") + child(fb, "player", "p3") +
                             child(fb, "requestid", "req-2") + "</query></iq>");
  // Promotions go to the login domain, while the invitations above go to the service JID.
  EXPECT_EQ(requests[2], "<iq type=\"get\" to=\"game.test\" id=\"ID\"><query xmlns=\"game:iq:promotions\">" +
                             child("game:iq:promotions", "platform", "android") + "</query></iq>");

  // The product record lives as long as the session.
  hub_->GetProductsDetails(new ProductAndOfferInfoStruct());
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_EQ(hub_->GetProductInfo(), nullptr);
  RequestEverything(hub_);  // closed, the thread not yet cleared
  RunMainFor(50);
  hub_->Clear(false);
  // The count still stems from the single round made while the session was open; the round after
  // logout started nothing.
  EXPECT_EQ(server_tasks_.started.events().size(), 3u);
  EXPECT_FALSE(deliveries_.off_main());
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(HubDeliveriesTest, AnUnansweredVcardIsFreedWithTheSessionUnderASan) {
  // The service stays silent on requests it doesn't know, so the vCard task remains outstanding.
  StartHub(WriteScenario("vcard_silent", R"({"unknown_iq": "ignore"})"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  auto* card = new VCardInfoStrt();
  card->fb_id = "5";
  hub_->SetVCard(card);
  // Waiting until the service has seen the request ensures the card already belongs to a sent task
  // when the time is advanced.
  ASSERT_TRUE(RunMainUntil([&] { return service_.Events("unhandled").size() == 1; }));
  // No logout is requested here; advancing the time is what ends the session, with the vCard still
  // unanswered.
  Advance(36000);
  ASSERT_TRUE(WaitLoggedOut());
  // AddressSanitizer's leak check sees the card freed with the task.
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

}  // namespace
}  // namespace talk_common
