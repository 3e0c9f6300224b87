// The payment receipt, payment failure and product list tasks: requests as sent and answers as read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/session/tests/session_fixture.h"
#include "shared/tasks/paymenttasks.h"
#include "shared/tasks/productlisttask.h"
#include "shared/tasks/tests/task_test_util.h"

namespace buzz {
namespace {

using task_test::Answer;
using task_test::Parse;
using task_test::Printed;

constexpr char kPurchase[] = R"({"productId":"chips_100","purchaseToken":"ab+c"})";
constexpr char kPurchaseBase64[] = "eyJwcm9kdWN0SWQiOiJjaGlwc18xMDAiLCJwdXJjaGFzZVRva2VuIjoiYWIrYyJ9";

class PaymentTasksTest : public SessionTaskTest {
 protected:
  // A receipt task prepared for the own server with kPurchase and "sig".
  std::unique_ptr<talk_common::PaymentRecieptTask> Receipt() {
    auto task = std::make_unique<talk_common::PaymentRecieptTask>(client());
    task->SendPaymentReceipt(JID_EMPTY, "dev1", kPurchase, "sig", "android", "and2", "", "Acme",
                             "A1", "Telco", "pl");
    return task;
  }
};

TEST_F(PaymentTasksTest, ReceiptRequestGoesToTheOwnServerWithTheTokenOfTheExactPurchase) {
  auto task = Receipt();
  EXPECT_EQ(task->id().rfind("N11talk_common18PaymentRecieptTaskE", 0), 0u) << task->id();
  EXPECT_EQ(Printed(*task),
            std::string("<iq type=\"set\" id=\"ID\" xmlns=\"jabber:client\">"
                        "<query xmlns=\"ravlen:iq:payment\"><deviceid>dev1</deviceid>"
                        "<deviceid_secondary>and2</deviceid_secondary><platform>android</platform>"
                        "<adv_id/><device_oem>Acme</device_oem><carrier>Telco</carrier>"
                        "<payload>pl</payload><device_model>A1</device_model><token>") +
                kPurchaseBase64 +
                "</token><signature>sig</signature><inappversion>v3</inappversion></query></iq>");
}

TEST_F(PaymentTasksTest, FailureReportHasEightChildrenAndNoDeviceModel) {
  talk_common::PaymentFailureNotifierTask task(client());
  task.SendPaymentFailure(JID_EMPTY, "dev1", "chips_100", "User canceled", "android", "and2",
                          "adv9", "Acme", "Telco");
  EXPECT_EQ(Printed(task),
            "<iq type=\"set\" id=\"ID\" xmlns=\"jabber:client\">"
            "<query xmlns=\"ravlen:iq:paymentfailure\"><deviceid>dev1</deviceid>"
            "<deviceid_secondary>and2</deviceid_secondary><platform>android</platform>"
            "<adv_id>adv9</adv_id><device_oem>Acme</device_oem><carrier>Telco</carrier>"
            "<productid>chips_100</productid><error>User canceled</error></query></iq>");
  EXPECT_EQ(task.ExtractFromPacket(true, Parse(Answer("ravlen:iq:paymentfailure", "")).get()),
            nullptr);
}

TEST_F(PaymentTasksTest, ReceiptAnswersAsRead) {
  const std::string sent = kPurchase;
  struct Case {
    const char* name;
    std::string answer;
    PaymentReceiptResult expected;  // signature, purchase data, error text, code, type
  } cases[] = {
      {"result", Answer("ravlen:iq:payment", "<token>eyJhIjoxfQ==</token><signature>s2</signature>"),
       {"s2", R"({"a":1})", "", "", ""}},
      {"lenient token: foreign characters, no padding",
       Answer("ravlen:iq:payment", "<token>ey Jh*Ijox\nfQ</token>"), {"", R"({"a":1})", "", "", ""}},
      {"binary token", Answer("ravlen:iq:payment", "<token>//4=</token>"), {"", "\xff\xfe", "", "", ""}},
      {"result without query", Answer("ravlen:iq:payment", nullptr), {"", "", "", "", ""}},
      {"query of another namespace", Answer("ravlen:iq:other", "<token>eyJhIjoxfQ==</token>"),
       {"", "", "", "", ""}},
      {"409 carries what was sent",
       "<iq xmlns='jabber:client' type='error'><query xmlns='ravlen:iq:payment'><token>eyJhIjoxfQ=="
       "</token></query><error code='409' type='cancel'>Duplicate</error></iq>",
       {"sig", sent, "Duplicate", "409", "cancel"}},
      {"4090", "<iq xmlns='jabber:client' type='error'><error code='4090'/></iq>",
       {"sig", sent, "", "4090", ""}},
      {"wait", "<iq xmlns='jabber:client' type='error'><error code='500' type='wait'/></iq>",
       {"sig", sent, "", "500", "wait"}},
      {"error without code", "<iq xmlns='jabber:client' type='error'><error>x</error></iq>",
       {"sig", sent, "x", "", ""}},
      {"error without error element",
       "<iq xmlns='jabber:client' type='error'><query xmlns='ravlen:iq:payment'><token>eyJhIjoxfQ=="
       "</token></query></iq>",
       {"", "", "", "", ""}},
      {"error element of another namespace",
       "<iq xmlns='jabber:client' type='error'><error xmlns='ravlen:iq:payment' code='409'/></iq>",
       {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = Receipt();
    const bool ok = c.answer.find("type='result'") != std::string::npos;
    auto result = task->ExtractFromPacket(ok, Parse(c.answer).get());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->signature, c.expected.signature);
    EXPECT_EQ(result->purchase_data, c.expected.purchase_data);
    EXPECT_EQ(result->error_text, c.expected.error_text);
    EXPECT_EQ(result->error_type, c.expected.error_type);
    EXPECT_FALSE(result->timed_out);
    EXPECT_EQ(result->error_code, c.expected.error_code);
  }
}

TEST_F(PaymentTasksTest, ReceiptAnswerCountsOnlyFromTheOwnServer) {
  auto* task = Receipt().release();
  std::vector<std::string> codes;
  task->SetCallback([&](bool, PaymentReceiptResult* result) {
    codes.push_back(result->error_code + "/" + result->purchase_data);
    delete result;
  });
  task->Start();
  Run();
  const std::string id = task->id();
  Sent();
  Serve("<iq type='error' id='" + id + "' from='mallory@evil.test/x'><error code='409'/></iq>");
  Serve("<iq type='error' id='" + id + "' from='play.game.test'><error code='409'/></iq>");
  RunMain();
  EXPECT_TRUE(codes.empty());
  Serve("<iq type='error' id='" + id + "' from='game.test'><error code='409'/></iq>");
  EXPECT_EQ(RunMain(), 1u);
  EXPECT_EQ(codes, std::vector<std::string>{std::string("409/") + kPurchase});
}

TEST(PurchaseProductIdTest, OnlyAStringMemberOfAJsonObjectCounts) {
  const struct {
    const char* purchase;
    const char* product_id;
  } cases[] = {
      {kPurchase, "chips_100"},
      {R"({"orderId":"1","productId":""})", ""},
      {R"({"productId":100})", ""},
      {R"({"productId":null})", ""},
      {R"({"productId":["chips_100"]})", ""},
      {R"({"ProductId":"chips_100"})", ""},
      {R"({"inner":{"productId":"chips_100"}})", ""},
      {R"([{"productId":"chips_100"}])", ""},
      {R"("chips_100")", ""},
      {R"({"productId":"chips_100")", ""},
      {R"({"productId":"chips_100"} trailing)", ""},
      {"chips_100", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(talk_common::PurchaseProductId(c.purchase), c.product_id) << c.purchase;
  }
}

// The product list.

constexpr char kNsList[] = "dravosk:iq:productlist";

class ProductListTest : public SessionTaskTest {
 protected:
  std::unique_ptr<ProductAndOfferInfoStruct> Read(bool ok, const std::string& answer) {
    talk_common::GetProductListTask task(client());
    auto store = task.ExtractFromPacket(ok, Parse(answer).get());
    EXPECT_TRUE(store);
    return store;
  }
  std::unique_ptr<ProductAndOfferInfoStruct> ReadQuery(const std::string& body) {
    return Read(true, Answer(kNsList, body.c_str()));
  }
};

TEST_F(ProductListTest, RequestNamesPlatformAndVersion) {
  talk_common::GetProductListTask task(client());
  task.GetProductList(Jid("play.game.test"), "android", "2.4");
  EXPECT_EQ(Printed(task), "<iq type=\"get\" to=\"play.game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                           "<query xmlns=\"dravosk:iq:productlist\"><platform>android</platform>"
                           "<version xmlns=\"dravosk:iq:productlist\">2.4</version></query></iq>");
}

TEST_F(ProductListTest, ErrorAnswersCarryOnlyTheirText) {
  const struct {
    const char* answer;
    const char* text;
  } cases[] = {
      {"<iq xmlns='jabber:client' type='error'><error xmlns='dravosk:iq:productlist'>Closed</error>"
       "</iq>",
       "Closed"},
      {"<iq xmlns='jabber:client' type='error'><error code='500'>Closed</error></iq>",
       "Error occured while retreiving product list"},
      {"<iq xmlns='jabber:client' type='error'><query xmlns='dravosk:iq:productlist'>"
       "<error>Closed</error><productidlang><productid>a</productid></productidlang></query></iq>",
       "Error occured while retreiving product list"},
  };
  for (const auto& c : cases) {
    auto store = Read(false, c.answer);
    EXPECT_EQ(store->error_text, c.text) << c.answer;
    EXPECT_TRUE(store->products.empty());
    EXPECT_EQ(store->default_offer_wall, 1);
  }
  auto bare = Read(true, Answer(kNsList, nullptr));
  EXPECT_TRUE(bare->products.empty() && bare->feature_buttons.empty() && bare->error_text.empty());
}

TEST_F(ProductListTest, ProductIdsAndTheirKinds) {
  const struct {
    const char* entry;
    const char* id;
    bool m, a, d;
  } cases[] = {
      {"<productid>p</productid>", "p", false, false, false},
      {"<productid>p</productid><dproductid>d</dproductid>", "d", false, false, true},
      {"<dproductid>d</dproductid><productid>p</productid>", "d", false, false, true},
      {"<productid>p</productid><mproductid>m</mproductid>", "m", true, false, false},
      {"<mproductid>m</mproductid><aproductid>a</aproductid>", "a", true, true, false},
      {"<aproductid/>", "", false, true, false},
      {"<value>100</value>", "", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    auto store = ReadQuery(std::string("<productidlang>") + c.entry + "</productidlang>");
    ASSERT_EQ(store->products.size(), 1u);
    const ProductInfoStruct& p = *store->products[0];
    EXPECT_EQ(p.product_id, c.id);
    EXPECT_EQ(p.m_product, c.m);
    EXPECT_EQ(p.a_product, c.a);
    EXPECT_EQ(p.d_product, c.d);
    EXPECT_FALSE(p.subscription);
  }
}

TEST_F(ProductListTest, StoreAnswerAsRead) {
  auto store = ReadQuery(
      "<subscription>vip</subscription>"
      "<productidlang><productid>c1</productid><value>1,000</value></productidlang>"
      "<popular>c1</popular><popular>nothing</popular><bestbuy>vip</bestbuy><bestbuy>C1</bestbuy>"
      "<productidlang><dproductid>vip</dproductid></productidlang>"
      "<manage_chips_option/>"
      "<feature_button><feature_button_type>spin_wheel</feature_button_type>"
      "<feature_button_title>Spin</feature_button_title><feature_button_title>Win</feature_button_title>"
      "<feature_button_order>2</feature_button_order><feature_button_usage_id>u</feature_button_usage_id>"
      "<feature_button_image_url>https://i/</feature_button_image_url>"
      "<feature_button_image_hash>h</feature_button_image_hash></feature_button>"
      "<feature_button><feature_button_type>Spin_Wheel</feature_button_type></feature_button>"
      "<feature_button/>"
      "<feature_button><feature_button_type>tap_joy_offer_wall</feature_button_type></feature_button>");
  // The productidlang entries first, then the subscriptions.
  std::vector<ProductInfoStruct*> products = store->getProducts();
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[0], store->products[0].get());
  EXPECT_EQ(products[0]->product_id, "c1");
  EXPECT_EQ(products[0]->value, "1,000");
  EXPECT_EQ(products[1]->product_id, "vip");
  EXPECT_TRUE(products[1]->d_product);
  EXPECT_EQ(products[2]->product_id, "vip");
  EXPECT_TRUE(products[2]->subscription);
  EXPECT_TRUE(products[0]->popular);
  EXPECT_FALSE(products[1]->popular || products[2]->popular);
  // A best-buy text matches exactly and flags every product with that id.
  EXPECT_FALSE(products[0]->best_buy);
  EXPECT_TRUE(products[1]->best_buy && products[2]->best_buy);
  EXPECT_TRUE(store->manage_chips_option);
  EXPECT_FALSE(store->redeem_coupon);
  EXPECT_EQ(store->default_offer_wall, 1);

  ASSERT_EQ(store->feature_buttons.size(), 4u);
  const FeatureButton& spin = *store->feature_buttons[0];
  EXPECT_EQ(spin.type, FeatureButton::kSpinWheel);
  EXPECT_EQ(spin.titles, (std::vector<std::string>{"Spin", "Win"}));
  EXPECT_EQ(spin.order + "|" + spin.usage_id + "|" + spin.image_url + "|" + spin.image_hash,
            "2|u|https://i/|h");
  EXPECT_EQ(store->feature_buttons[1]->type, FeatureButton::kPlain);
  EXPECT_EQ(store->feature_buttons[2]->type, FeatureButton::kPlain);
  EXPECT_TRUE(store->feature_buttons[2]->titles.empty());
  EXPECT_EQ(store->feature_buttons[3]->type, FeatureButton::kTapJoyOfferWall);
}

TEST_F(ProductListTest, OfferWallAndSwitches) {
  const struct {
    const char* body;
    int wall;
  } cases[] = {
      {"<default_offerwall>tapjoy</default_offerwall>", 2},
      {"<default_offerwall>iron_source</default_offerwall><redeem_coupon/>", 3},
      {"<default_offerwall>tapjoy </default_offerwall>", 1},
      {"<default_offerwall>TapJoy</default_offerwall>", 1},
      {"<default_offerwall/>", 1},
      {"", 1},
  };
  for (const auto& c : cases) {
    auto store = ReadQuery(c.body);
    EXPECT_EQ(store->default_offer_wall, c.wall) << c.body;
    EXPECT_EQ(store->redeem_coupon, std::string(c.body).find("redeem") != std::string::npos);
    EXPECT_FALSE(store->manage_chips_option);
  }
}

}  // namespace
}  // namespace buzz
