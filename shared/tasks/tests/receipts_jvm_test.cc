// Purchases end to end: the stand-in store plugin on its Java thread, the hub, "PurchaseDb" and the scripted service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/log/PlatformLog.h"
#include "platform/android/plugin/PluginManager.h"
#include "platform/engine/file_utils.h"
#include "platform/android/testing/JavaStandIn.h"
#include "platform/android/testing/Jvm.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/log.h"
#include "shared/foundation/sqlite_helper.h"
#include "shared/session/cjabber.h"
#include "shared/session/purchasedb.h"
#include "shared/session/tests/hub_test_support.h"
#include "shared/tasks/hubservertasks.h"
#include "shared/tasks/tests/signal_log.h"
#include "shared/tasks/tests/store_purchaser.h"
#include "talk/base/base64.h"

namespace talk_common {
namespace {

using fenn::android::PlatformLog;
using fenn::android::testing::JavaCall;
using fenn::android::testing::JavaStandIn;
using fenn::android::testing::Jvm;
using Strings = std::vector<std::string>;

// The class name goes into Report's argument array and in front of ".payForProduct". kConsume
// spells the same class out again, so a renamed class has to be changed in both.
constexpr char kPlugin[] = "org/vistrel/plugin/IAPGooglePlay";
constexpr char kPayResult[] = "org/vistrel/plugin/IAPWrapper.nativeOnPayResult";
constexpr char kConsume[] = "org/vistrel/plugin/IAPGooglePlay.consumeProduct";
constexpr char kHelper[] = "com/ravlen/DeviceHelper/Helper.";

// Builds a JSON string literal so that a purchase, itself JSON, can travel as one element of the
// argument array: {"a":1} becomes "{\"a\":1}". Quotes and backslashes are escaped and nothing else
// is, so |text| must hold no line breaks or other control characters.
std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The hub's purchase signals.
class PurchaseSignals : public testing_support::SignalLog {
 public:
  // The connections belong to the hub object passed in. A test that builds a second hub has to
  // attach again, or that hub's signals go unnoted.
  void Attach(CJabber* hub) {
    hub->SignalPaymentReceiptSuccess.connect(this, &PurchaseSignals::OnSuccess);
    hub->SignalPaymentReceiptError.connect(this, &PurchaseSignals::OnError);
    hub->SignalPurchaseError.connect(this, &PurchaseSignals::OnPurchaseError);
    hub->SignalPurchaseErrorData.connect(this, &PurchaseSignals::OnPurchaseErrorData);
  }

 private:
  void OnSuccess(std::string data) { Note("accepted " + data); }
  // Empty fields are printed too, so a refusal that carries nothing still has a fixed text:
  // "refused code= text= data= sig=".
  void OnError(PaymentReceiptResult r) {
    Note("refused code=" + r.error_code + " text=" + r.error_text + " data=" + r.purchase_data +
         " sig=" + r.signature);
  }
  void OnPurchaseError(std::string message) { Note("purchase-error " + message); }
  // A failed purchase raises both error signals, first the message alone and then the message with
  // the store's data. The separate prefixes let a test check that order.
  void OnPurchaseErrorData(std::string message, std::string data) {
    Note("purchase-error-data " + message + " " + data);
  }
};

class ReceiptsTest : public buzz::testing_support::HubTest {
 protected:
  ReceiptsTest() { HubServerTasks::Install(); }
  // TearDown has already destroyed the hub when this runs, so destruct has to bear being called
  // with no hub left.
  ~ReceiptsTest() override { CJabber::destruct(); }

  void SetUp() override {
    // A fatal failure here ends SetUp and keeps the test body from running; TearDown runs all the
    // same.
    ASSERT_TRUE(Jvm::start());
    JavaStandIn::reset();
    PlatformLog::clear();
    // The Java machine's output grows across the tests of one process. TearDown looks for JNI
    // faults from this mark on, so those of an earlier test are not counted here.
    output_start_ = Jvm::outputSize();
    // Device texts fetched once before the session: the receipt carries
    // these, whatever Java would answer later.
    ravlen::DeviceHelper::destroyInstanceForTesting();
    const std::pair<const char*, const char*> facts[] = {
        {"getAndroidId", "android-1"}, {"getDeviceId", "uid-1"}, {"getOperator", "Telco"},
        {"getDeviceOEM", "Acme"},      {"getDeviceModel", "A1"},
    };
    // kHelper ends in a dot, so the key is, for instance,
    // "com/ravlen/DeviceHelper/Helper.getAndroidId". The answers have to be in place before the
    // calls on |device| below, which fetch them.
    for (const auto& [method, value] : facts) {
      JavaStandIn::setAnswer(std::string(kHelper) + method, value);
    }
    ravlen::DeviceHelper* device = ravlen::DeviceHelper::getInstance();
    device->getAndroidId();
    device->getUniqueIdentifier(false, nullptr);
    device->getOperator();
    device->getDeviceOEM();
    device->getDeviceModel();
    device->setAdvertisingId("adv-1");
    // From here on Java would answer "later-uid-1" where the helper holds "uid-1". A second fetch
    // would therefore show up in the tests that compare a whole stanza.
    for (const auto& [method, value] : facts) {
      JavaStandIn::setAnswer(std::string(kHelper) + method, std::string("later-") + value);
    }
    // Every level to the platform log and the day file, to show what is never written.
    ravlen::Log::getInstance()->setLogMask(0x3f);
    ravlen::Log::getInstance()->setFileWrite(true, "");
  }

  // The order matters: the hub goes first, then the plugins, and only when the outstanding Java
  // replies are through are the error lists read. Read earlier, they could miss a fault raised by
  // a reply still running.
  void TearDown() override {
    // The log is one object shared by the whole process, so the file writing and the wide mask set
    // in SetUp would otherwise carry over into the next test.
    ravlen::Log::getInstance()->setFileWrite(false, "");
    ravlen::Log::getInstance()->setLogMask(1);
    CJabber::destruct();
    vistrel::plugin::PluginManager::end();
    EXPECT_TRUE(JavaStandIn::awaitReplies());
    EXPECT_THAT(JavaStandIn::replyErrors(), ::testing::IsEmpty());
    EXPECT_THAT(Jvm::jniFaultsSince(output_start_), ::testing::IsEmpty());
    ravlen::DeviceHelper::destroyInstanceForTesting();
  }

  // Signals are attached before any login, so those of the first session are noted from its start.
  void Start(const std::string& scenario) {
    StartHub(fake_service::ScenarioPath(scenario));
    signals_.Attach(hub_);
  }

  // Returns true once the session is open and the hub listens to the store. The counts are taken
  // first because |recorder_| keeps the events of earlier sessions: if one "in " is there already,
  // the wait is for a second. An "out " ends the wait as well, so a failed login returns false
  // through IsLoggedIn instead of running into the time limit.
  bool LogIn() {
    const int ins = recorder_.Count("in ");
    const int outs = recorder_.Count("out ");
    hub_->LoginGuest("alice", "secret");
    // The last wait is for exactly one listener. With none, a purchase reported right after the
    // login would reach nobody; a count that had grown to two after a second login would fail here
    // too.
    return RunMainUntil([&] {
             return recorder_.Count("in ") > ins || recorder_.Count("out ") > outs;
           }) &&
           hub_->IsLoggedIn() && RunMainUntil([&] { return purchaser_.listener_count() == 1; });
  }

  // Waits for one "out " more than before, for the same reason as LogIn, and clears the hub only
  // after the session has ended. The assertion leaves this function, not the test that called it.
  void LogOut() {
    const int outs = recorder_.Count("out ");
    hub_->DoLogout(true);
    ASSERT_TRUE(WaitLoggedOut(outs + 1));
    hub_->Clear(false);
  }

  // The store reports a purchase result on a Java thread of its own.
  static void Report(int code, const std::string& message, const std::string& data,
                     const std::string& signature) {
    // The array holds class, code, message, data and signature in this order, with the code as a
    // bare number: ["org/vistrel/plugin/IAPGooglePlay",0,"ok","{\"orderId\":\"GPA.1\"}","sig-1"].
    // The tests use code 0 for a purchase made and 1 for a failed one.
    const std::string args = std::string("[\"") + kPlugin + "\"," + std::to_string(code) + "," +
                             JsonText(message) + "," + JsonText(data) + "," + JsonText(signature) +
                             "]";
    // A good delivery means only that the native method was called. What the hub does with the
    // purchase comes later, so callers go on to wait for a signal, a stanza or a row.
    const auto delivery = JavaStandIn::deliverOnJavaThread(kPayResult, args, "store-thread");
    ASSERT_TRUE(delivery.ok) << delivery.error;
  }

  // Searches everything the service has received since it started, across logins and hubs, so the
  // counts in the tests are running totals. The closing quote belongs to the search: without it
  // "ravlen:iq:payment" would also match "ravlen:iq:paymentfailure".
  Strings Stanzas(const std::string& ns) {
    Strings found;
    for (const std::string& s : service_.ClientStanzas()) {
      if (s.find("xmlns=\"" + ns + "\"") != std::string::npos) found.push_back(s);
    }
    return found;
  }
  Strings Receipts() { return Stanzas("ravlen:iq:payment"); }

  // The consumes the plugin recorded, as "data|signature".
  static Strings Consumes() {
    Strings consumes;
    // The stand-in prints the table as "{k=v, k=v}", in either order.
    const std::string data_key = "originaljson=", sig_key = "signature=";
    for (const JavaCall& call : JavaStandIn::callsOf(kConsume)) {
      const std::string table = call.args.size() == 1 ? call.args[0] : std::string();
      // A call of another shape becomes an entry of its own rather than being skipped, so the
      // comparison in the test fails and shows the arguments.
      if (table.size() < 2 || table.front() != '{' || table.back() != '}') {
        consumes.push_back("unreadable " + ::testing::PrintToString(call.args));
        continue;
      }
      const std::string inner = table.substr(1, table.size() - 2);
      std::string data, sig;
      // The purchase data may itself contain text like a key, so each branch cuts on the side of
      // the signature: the first ", originaljson=" when the signature leads, the last ",
      // signature=" when it trails. For "signature=s, originaljson=d" the split is at 11, the
      // signature is the one character from 10, and the data starts at 11 + 2 + 13 = 26.
      if (inner.rfind(sig_key, 0) == 0) {
        const size_t split = inner.find(", " + data_key);
        sig = inner.substr(sig_key.size(), split - sig_key.size());
        data = inner.substr(split + 2 + data_key.size());
      } else {
        const size_t split = inner.rfind(", " + sig_key);
        data = inner.substr(data_key.size(), split - data_key.size());
        sig = inner.substr(split + 2 + sig_key.size());
      }
      consumes.push_back(data + "|" + sig);
    }
    return consumes;
  }

  // Every row as "state|productId|receipt|signature", oldest first.
  static Strings Rows() {
    // Report passes no product id of its own, so the productId column shows what was read out of
    // the purchase data.
    Strings rows;
    for (const auto& row : ravlen::SqliteHelper::getInstance()->select(
             "PurchaseDb", "SELECT state, productId, receipt, signature FROM Purchases ORDER BY rowid",
             {})) {
      rows.push_back(row[0] + "|" + row[1] + "|" + row[2] + "|" + row[3]);
    }
    return rows;
  }

  // A file that cannot be opened reads as an empty text. Only a search for a line that must be
  // there, as at the end of the first test, shows that the day file was written at all.
  static std::string DayFile() {
    std::ifstream file(ravlen::Log::getInstance()->getLogFileName());
    std::stringstream day;
    day << file.rdbuf();
    return day.str();
  }

  // No log line and no day file holds any of |secrets|.
  void ExpectNotLogged(const Strings& secrets) {
    // The search is for plain substrings, so a text that also travels encoded has to be passed in
    // that form as well, as the callers do with Base64. An empty entry would be found in any log
    // and fail.
    std::string logged;
    for (const auto& entry : PlatformLog::entries()) logged += entry.tag + " " + entry.text + "\n";
    logged += DayFile();
    for (const std::string& secret : secrets) {
      EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
  }

  static std::string WithoutId(const std::string& stanza) {
    // Ids differ from request to request; with the id replaced by "ID" the rest of the stanza can
    // be compared whole.
    return testing_support::WithId(stanza, "ID");
  }

  // Belongs to the test and not to the hub, so its listener count can still be read after the hub
  // has been destroyed.
  testing_support::StorePurchaser purchaser_;
  PurchaseSignals signals_;
  size_t output_start_ = 0;
};

TEST_F(ReceiptsTest, EachAnswerToAReceiptConsumesRefusesOrKeepsTheRowPending) {
  Start("payment_answers.json");
  ASSERT_TRUE(LogIn());
  struct Case {
    const char* signature;
    const char* expected;  // the signal; accepted ones consume what was sent
    const char* state;     // the row afterwards; empty: gone
  } cases[] = {
      // The answer's own token and signature do not count.
      {"sig-result", "accepted", ""},
      {"sig-result-bare", "accepted", ""},
      {"sig-409", "accepted", ""},
      // Only a refusal of type cancel, modify or auth is final.
      {"sig-4090", "refused code=4090 text=not a duplicate", "refused"},
      {"sig-modify", "refused code=400 text=bad receipt", "refused"},
      {"sig-auth", "refused code=401 text=not yours", "refused"},
      // A service that asks to wait or fails itself sees the receipt again.
      {"sig-500", "refused code=500 text=try later", "pending"},
      {"sig-503", "refused code=503 text=", "pending"},
      {"sig-wait", "refused code=400 text=busy", "pending"},
      {"sig-no-error", "refused code= text= data= sig=", "pending"},
      // The stranger's 409 is not the answer; the service's own 500 is.
      {"sig-forged-409", "refused code=500 text=the service's own", "pending"},
  };
  // The two expectations grow with the loop and are compared whole after each case. An answer that
  // also changed the row of an earlier purchase would fail at once.
  Strings secrets, expected_rows, expected_consumes;
  int n = 0, pending = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signature);
    ++n;
    // The number keeps purchases apart: the fourth case reports
    // {"orderId":"GPA.4","productId":"chips_4"} and its row must then carry chips_4.
    const std::string data = "{\"orderId\":\"GPA." + std::to_string(n) +
                             "\",\"productId\":\"chips_" + std::to_string(n) + "\"}";
    secrets.push_back(data);
    secrets.push_back(c.signature);
    secrets.push_back(talk_base::Base64::Encode(data));
    const size_t before = signals_.size();
    Report(0, "ok", data, c.signature);
    ASSERT_TRUE(RunMainUntil([&] { return signals_.size() > before; }))
        << ::testing::PrintToString(service_.TranscriptLines());
    std::string expected = c.expected;
    if (expected == "accepted") {
      expected += " " + data;
      expected_consumes.push_back(data + "|" + c.signature);
    } else {
      // Most refusals echo the purchase, so its data and signature are added here: case 4 expects
      // "refused code=4090 text=not a duplicate data={...} sig=sig-4090". The case without an
      // error element spells out its empty fields in the table and is left as it is.
      if (expected.find(" data=") == std::string::npos) {
        expected += std::string(" data=") + data + " sig=" + c.signature;
      }
      expected_rows.push_back(std::string(c.state) + "|chips_" + std::to_string(n) + "|" + data +
                              "|" + c.signature);
      // Adds 1 for a pending row. Of the eleven cases three are accepted, three refused and five
      // stay pending, which gives the totals further down.
      pending += std::string(c.state) == "pending";
    }
    // There is no further wait before these checks, so the consume and the change of the row must
    // be done by the time the main loop returns with the signal.
    EXPECT_EQ(signals_.events().back(), expected);
    EXPECT_EQ(Consumes(), expected_consumes);
    EXPECT_EQ(Rows(), expected_rows);
  }
  EXPECT_EQ(Receipts().size(), std::size(cases));
  EXPECT_FALSE(signals_.off_main());

  // The refused rows are never sent again; the pending ones go out after the next login, and
  // answered the same way again, wait one login more before the next.
  const size_t answered = signals_.size();
  LogOut();
  ASSERT_TRUE(LogIn());
  // The second login sends the five pending receipts again: eleven signals become sixteen, and so
  // do the receipts.
  ASSERT_TRUE(RunMainUntil([&] { return signals_.size() == answered + pending; }));
  EXPECT_EQ(Receipts().size(), std::size(cases) + pending);
  EXPECT_EQ(Rows(), expected_rows);
  LogOut();
  ASSERT_TRUE(LogIn());
  // This third login must send nothing, so there is no event to wait for; the loop runs for a
  // while to give an unwanted receipt the chance to appear. The total stays at sixteen.
  RunMainFor(300);
  EXPECT_EQ(Receipts().size(), std::size(cases) + pending);
  LogOut();
  ASSERT_TRUE(LogIn());
  // The fourth login sends the five again, which makes twenty-one receipts in all.
  ASSERT_TRUE(RunMainUntil([&] { return signals_.size() == answered + 2 * pending; }));
  EXPECT_EQ(Receipts().size(), std::size(cases) + 2 * pending);
  EXPECT_EQ(Rows(), expected_rows);
  LogOut();
  // The refusals' error lines reached the day file; nothing of a purchase did.
  EXPECT_NE(DayFile().find("Payment Receipt Error"), std::string::npos);
  ExpectNotLogged(secrets);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(ReceiptsTest, AStorePurchaseGoesOutAsAReceiptAfterItsPendingRow) {
  Start("payment_silence.json");
  ASSERT_TRUE(LogIn());
  const std::string node = hub_->GetMyJid().node();
  // The stand-in store answers the purchase on a Java thread of its own.
  const std::string data = R"({"orderId":"GPA.9","productId":"chips_100","purchaseToken":"a+b/c="})";
  // The reply has to be set before PurchaseProduct, whose call to the plugin it answers. The
  // signature goes in without JsonText because it holds nothing to escape.
  JavaStandIn::setReply(std::string(kPlugin) + ".payForProduct", kPayResult,
                        std::string("[\"") + kPlugin + "\",0,\"ok\"," + JsonText(data) +
                            ",\"c2lnbmF0dXJl\"]");
  hub_->PurchaseProduct("chips_100", "ignored without a record");
  ASSERT_TRUE(JavaStandIn::awaitReplies());
  const auto pay = JavaStandIn::callsOf(std::string(kPlugin) + ".payForProduct");
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_EQ(pay[0].args[0], "{payload=" + node + ", productId=chips_100}");

  ASSERT_TRUE(RunMainUntil([&] { return Receipts().size() == 1; }));
  // The receipt is not answered in this session, so the row must still be pending while the
  // receipt is already with the service.
  EXPECT_EQ(Rows(), Strings{"pending|chips_100|" + data + "|c2lnbmF0dXJl"});
  // Compared as one text, which also fixes the order of the children. The device values are those
  // cached in SetUp, and the token is the store's whole data in Base64.
  EXPECT_EQ(WithoutId(Receipts()[0]),
            "<iq type=\"set\" id=\"ID\"><query xmlns=\"ravlen:iq:payment\">"
            "<deviceid>uid-1</deviceid><deviceid_secondary>android-1</deviceid_secondary>"
            "<platform>android</platform><adv_id>adv-1</adv_id><device_oem>Acme</device_oem>"
            "<carrier>Telco</carrier><payload/><device_model>A1</device_model><token>" +
                talk_base::Base64::Encode(data) +
                "</token><signature>c2lnbmF0dXJl</signature><inappversion>v3</inappversion>"
                "</query></iq>");
  // Without a "to" the request is addressed to the user's own server.
  EXPECT_EQ(Receipts()[0].find(" to="), std::string::npos);
  EXPECT_EQ(Receipts()[0].find("productid"), std::string::npos);
  LogOut();
  ExpectNotLogged({data, "c2lnbmF0dXJl", talk_base::Base64::Encode(data)});
}

TEST_F(ReceiptsTest, AnUnansweredReceiptKeepsTheSessionAndIsSentAgainAfter1Then2Logins) {
  Start("payment_unanswered.json");
  ASSERT_TRUE(LogIn());
  // Moves the clock to 1 s before the receipt goes out, so a limit of 30 s ends at the 31 s named
  // below and the jump of 40 s passes it.
  Advance(1000);
  const std::string data = R"({"orderId":"GPA.1","productId":"chips_5"})";
  Report(0, "ok", data, "sig-1");
  ASSERT_TRUE(RunMainUntil([&] { return Receipts().size() == 1; }));
  // The request times out at 31 s; the session goes on, the row stays pending, and no second
  // receipt of it goes out in this session.
  Advance(40000);
  RunMainFor(200);
  EXPECT_EQ(recorder_.Count("out "), 0);
  EXPECT_TRUE(hub_->IsLoggedIn());
  // The text holds the mangled class name. Renaming the class or its namespace means changing it
  // here too, since a name that no longer exists is counted 0 times.
  EXPECT_EQ(recorder_.Count("timed-out N11talk_common18PaymentRecieptTaskE"), 0);
  EXPECT_TRUE(Consumes().empty());
  EXPECT_EQ(Rows(), Strings{"pending|chips_5|" + data + "|sig-1"});
  EXPECT_EQ(Receipts().size(), 1u);
  EXPECT_TRUE(signals_.events().empty());

  // Unanswered once: sent after the next login. Unanswered twice: one login passes first.
  const size_t sent_at_login[] = {2, 2, 3};
  // The numbers are totals, the first session's receipt included: the second login sends one (2),
  // the third none (2), the fourth one (3). The jump at the end of each pass lets an open receipt
  // time out, so that it counts as unanswered before the next login.
  for (size_t sent : sent_at_login) {
    LogOut();
    ASSERT_TRUE(LogIn());
    RunMainFor(300);
    EXPECT_EQ(Receipts().size(), sent);
    Advance(40000);
    EXPECT_TRUE(hub_->IsLoggedIn());
  }
  ASSERT_TRUE(RunMainUntil([&] { return !Consumes().empty(); }));
  EXPECT_EQ(Consumes(), Strings{data + "|sig-1"});
  EXPECT_TRUE(Rows().empty());
  const Strings receipts = Receipts();
  // Apart from the id, the third sending must equal the first, so a repeat is built from the same
  // purchase and device values.
  EXPECT_EQ(WithoutId(receipts[2]), WithoutId(receipts[0]));
  EXPECT_EQ(signals_.events(), Strings{"accepted " + data});
  LogOut();
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(ReceiptsTest, APurchaseWhileNoSessionIsOpenIsWrittenAndSentAfterTheNextLogin) {
  Start("payment_silence.json");
  ASSERT_TRUE(LogIn());
  // LogOut is not used here because it runs the main loop until the session's end has been
  // handled, and the purchase below has to arrive before that.
  hub_->DoLogout(true);
  // The XMPP thread has closed; the main thread has not yet run the end of the session.
  for (int i = 0; i < 5000 && hub_->IsLoggedIn(); ++i) {
    // Sleeping instead of running the main loop keeps the end of the session unhandled. The loop
    // gives up after 5000 rounds of 1 ms, about five seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(hub_->IsLoggedIn());
  const std::string data = R"({"orderId":"GPA.2","productId":"chips_6"})";
  Report(0, "ok", data, "sig-2");
  ASSERT_TRUE(WaitLoggedOut());
  RunMainFor(100);
  hub_->Clear(false);
  // No session at all: the hub still listens to the store.
  EXPECT_EQ(purchaser_.listener_count(), 1u);
  const std::string later = R"({"orderId":"GPA.3","productId":"chips_7"})";
  Report(0, "ok", later, "sig-3");
  // With no session there is no receipt or signal to wait for, so the rows themselves show that
  // both purchases were taken.
  ASSERT_TRUE(RunMainUntil([&] { return Rows().size() == 2; }));
  EXPECT_TRUE(Receipts().empty());
  EXPECT_EQ(Rows(), (Strings{"pending|chips_6|" + data + "|sig-2",
                             "pending|chips_7|" + later + "|sig-3"}));

  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(RunMainUntil([&] { return Consumes().size() == 2; }));
  // Gives a second sending of either receipt time to show before the total is checked to be two.
  RunMainFor(200);
  EXPECT_EQ(Consumes(), (Strings{data + "|sig-2", later + "|sig-3"}));
  EXPECT_EQ(Receipts().size(), 2u);
  EXPECT_TRUE(Rows().empty());
  LogOut();
  EXPECT_EQ(purchaser_.listener_count(), 1u);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(ReceiptsTest, AnUnusableDatabaseIsMovedAsideAndThePurchaseStillGoesOut) {
  Start("payment_silence.json");
  ASSERT_TRUE(LogIn());
  LogOut();
  // Between two sessions the file stops being a database.
  std::ofstream(vistrel::FileUtils::getInstance()->getWritablePath() + "PurchaseDb",
                std::ios::binary | std::ios::trunc)
      << "garbage, not SQLite";
  const std::string data = R"({"orderId":"GPA.8","productId":"chips_8"})";
  // Reported between the sessions, so the row is the first thing the hub has to write into the
  // spoilt file.
  Report(0, "ok", data, "sig-8");
  ASSERT_TRUE(RunMainUntil([&] { return Rows().size() == 1; }));
  EXPECT_EQ(Rows(), Strings{"pending|chips_8|" + data + "|sig-8"});
  int errors = 0;
  for (const auto& entry : PlatformLog::entries()) {
    // The comparison adds 1 per matching entry. The file must be moved aside exactly once,
    // although the database is used again by the later steps; the ending of the new name is left
    // open.
    errors += entry.text.find("PurchaseDb moved aside as PurchaseDb.unusable-") != std::string::npos;
  }
  EXPECT_EQ(errors, 1);
  // The second session accepts it.
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(RunMainUntil([&] { return !Consumes().empty(); }));
  EXPECT_EQ(Receipts().size(), 1u);
  EXPECT_TRUE(Rows().empty());
  LogOut();
  ExpectNotLogged({data, "sig-8"});
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(ReceiptsTest, APendingRowFoundByANewHubIsSentOnceAfterItsLogin) {
  Start("payment_silence.json");
  ASSERT_TRUE(LogIn());
  const std::string first = R"({"orderId":"GPA.3","productId":"chips_7"})";
  const std::string second = R"({"orderId":"GPA.4","productId":"chips_8"})";
  Report(0, "ok", first, "sig-3");
  Report(0, "ok", second, "sig-4");
  ASSERT_TRUE(RunMainUntil([&] { return Receipts().size() == 2; }));
  // The process ends with both receipts unanswered; a hub that goes leaves the store.
  CJabber::destruct();
  EXPECT_EQ(purchaser_.listener_count(), 0u);
  // The rows live in the database file and not in the hub, which is how the next hub comes to find
  // them.
  EXPECT_EQ(Rows().size(), 2u);

  // The new hub talks to the same running service, whose transcript goes on. That is why the total
  // below is four: two receipts from the first hub and two from this one.
  StartHubOnPort(service_.port());
  signals_.Attach(hub_);
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(RunMainUntil([&] { return Consumes().size() == 2; }));
  RunMainFor(200);
  // Oldest first, each once.
  EXPECT_EQ(Consumes(), (Strings{first + "|sig-3", second + "|sig-4"}));
  EXPECT_EQ(Receipts().size(), 4u);
  EXPECT_TRUE(Rows().empty());
  LogOut();
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(ReceiptsTest, AFailedPurchaseIsReportedWithEightChildrenAndWritesNoRow) {
  Start("payment_answers.json");
  ASSERT_TRUE(LogIn());
  const std::string data = R"({"productId":"chips_9"})";
  // A failed purchase comes with an empty signature, and its data holds just the product.
  Report(1, "User canceled", data, "");
  ASSERT_TRUE(RunMainUntil([&] { return Stanzas("ravlen:iq:paymentfailure").size() == 1; }));
  EXPECT_EQ(signals_.events(),
            (Strings{"purchase-error User canceled", "purchase-error-data User canceled " + data}));
  // The productid element carries the store's whole data text, not the bare "chips_9". Payload,
  // device model, token, signature and inappversion, which a receipt has, do not appear.
  EXPECT_EQ(WithoutId(Stanzas("ravlen:iq:paymentfailure")[0]),
            "<iq type=\"set\" id=\"ID\"><query xmlns=\"ravlen:iq:paymentfailure\">"
            "<deviceid>uid-1</deviceid><deviceid_secondary>android-1</deviceid_secondary>"
            "<platform>android</platform><adv_id>adv-1</adv_id><device_oem>Acme</device_oem>"
            "<carrier>Telco</carrier><productid>{\"productId\":\"chips_9\"}</productid>"
            "<error>User canceled</error></query></iq>");
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Receipts().empty());
  LogOut();
  EXPECT_EQ(service_.Stop(), 0);
}

}  // namespace
}  // namespace talk_common
