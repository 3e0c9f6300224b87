// The store records and the product list request.
#include "shared/tasks/productlisttask.h"

#include "shared/tasks/task_xml.h"
#include "xmpp/constants.h"

namespace talk_common {
namespace {

// Requests the store's product list and turns the reply into one ProductAndOfferInfoStruct that
// owns its products and buttons. The parser reads feature buttons, then plain products, then
// subscriptions, which join the same product list. The popular and bestbuy marks name products by
// id, so they are applied after both product loops. An error reply skips all of this and yields
// just a text.
constexpr char kNs[] = "dravosk:iq:productlist";
constexpr char kNoListError[] = "Error occured while retreiving product list";

// A lookup compares the namespace as well as the local name, so a child of the same name in
// another namespace counts as missing.
buzz::QName Q(const char* local) { return buzz::QName(kNs, local); }

// Sets |flag| on every product whose id is exactly the text of each |name| child of |query|.
void FlagProducts(const buzz::XmlElement* query, const char* name,
                  ProductAndOfferInfoStruct* store, bool ProductInfoStruct::*flag) {
  const buzz::QName qname = Q(name);
  for (const buzz::XmlElement* e = query->FirstNamed(qname); e; e = e->NextNamed(qname)) {
    // The scan doesn't stop at the first hit: with products a, b, a and one mark for a, the first
    // and third are flagged. A mark for an unlisted id changes nothing and adds no product.
    for (const auto& product : store->products) {
      if (product->product_id == e->BodyText()) (*product).*flag = true;
    }
  }
}

std::unique_ptr<FeatureButton> ReadFeatureButton(const buzz::XmlElement* element) {
  static const std::pair<const char*, uint8_t> kTypes[] = {
      {"iron_source_offer_wall", FeatureButton::kIronSourceOfferWall},
      {"tap_joy_offer_wall", FeatureButton::kTapJoyOfferWall},
      {"redeem_coupon", FeatureButton::kRedeemCoupon},
      {"iron_source_rewarded_video", FeatureButton::kIronSourceRewardedVideo},
      {"spin_wheel", FeatureButton::kSpinWheel},
  };
  auto button = std::make_unique<FeatureButton>();
  if (const buzz::XmlElement* type = element->FirstNamed(Q("feature_button_type"))) {
    // An absent or unknown type text leaves the default kPlain; "spin_wheel" gives 6.
    for (const auto& [text, code] : kTypes) {
      if (type->BodyText() == text) button->type = code;
    }
  }
  const buzz::QName title = Q("feature_button_title");
  for (const buzz::XmlElement* t = element->FirstNamed(title); t; t = t->NextNamed(title)) {
    button->titles.push_back(t->BodyText());
  }
  // The pointers aim into the heap object behind button, so returning the unique_ptr doesn't
  // disturb the strings written through them.
  const std::pair<const char*, std::string*> texts[] = {
      {"feature_button_order", &button->order},
      {"feature_button_usage_id", &button->usage_id},
      {"feature_button_image_url", &button->image_url},
      {"feature_button_image_hash", &button->image_hash},
  };
  for (const auto& [name, field] : texts) {
    if (const buzz::XmlElement* e = element->FirstNamed(Q(name))) *field = e->BodyText();
  }
  return button;
}

std::unique_ptr<ProductInfoStruct> ReadProduct(const buzz::XmlElement* element) {
  auto product = std::make_unique<ProductInfoStruct>();
  // Later id kinds win over earlier ones; each sets only its own flag.
  const std::pair<const char*, bool*> ids[] = {
      {"productid", nullptr},
      {"mproductid", &product->m_product},
      {"aproductid", &product->a_product},
      {"dproductid", &product->d_product},
  };
  // With productid "x" and mproductid "y" the product gets id "y" and m_product set. With no id
  // element at all it is still returned, with an empty id.
  for (const auto& [name, flag] : ids) {
    const buzz::XmlElement* e = element->FirstNamed(Q(name));
    if (e == nullptr) continue;
    product->product_id = e->BodyText();
    if (flag != nullptr) *flag = true;
  }
  if (const buzz::XmlElement* value = element->FirstNamed(Q("value"))) {
    product->value = value->BodyText();
  }
  return product;
}

}  // namespace

void GetProductListTask::GetProductList(const buzz::Jid& to, const std::string& platform,
                                        const std::string& version) {
  auto query = std::make_unique<buzz::XmlElement>(Q("query"), true);
  query->AddElement(TextElement(Q("platform"), platform));
  query->AddElement(TextElement(Q("version"), version, true));
  // The query is complete before it is moved into the packet; the local pointer is null
  // afterwards.
  MakePacket(buzz::STR_GET, to)->AddElement(std::move(query));
}

std::unique_ptr<ProductAndOfferInfoStruct> GetProductListTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* stanza) {
  auto store = std::make_unique<ProductAndOfferInfoStruct>();
  if (!ok) {
    // The error element is looked up directly under the stanza, not inside a query. The fallback
    // text serves when it is absent.
    const buzz::XmlElement* error = stanza->FirstNamed(Q("error"));
    store->error_text = error ? error->BodyText() : kNoListError;
    return store;
  }
  const buzz::XmlElement* query = stanza->FirstNamed(Q("query"));
  // A good reply without a query gives a record with default values and an empty error_text.
  if (query == nullptr) return store;

  const buzz::QName button = Q("feature_button");
  for (const buzz::XmlElement* b = query->FirstNamed(button); b; b = b->NextNamed(button)) {
    store->feature_buttons.push_back(ReadFeatureButton(b));
  }
  const buzz::QName lang = Q("productidlang");
  for (const buzz::XmlElement* p = query->FirstNamed(lang); p; p = p->NextNamed(lang)) {
    store->products.push_back(ReadProduct(p));
  }
  const buzz::QName subscription = Q("subscription");
  for (const buzz::XmlElement* s = query->FirstNamed(subscription); s;
       s = s->NextNamed(subscription)) {
    auto product = std::make_unique<ProductInfoStruct>();
    product->product_id = s->BodyText();
    product->subscription = true;
    store->products.push_back(std::move(product));
  }
  FlagProducts(query, "popular", store.get(), &ProductInfoStruct::popular);
  // Presence alone turns these two switches on; the body text is never read, so an element holding
  // "false" would count as on.
  store->manage_chips_option = query->FirstNamed(Q("manage_chips_option")) != nullptr;
  store->redeem_coupon = query->FirstNamed(Q("redeem_coupon")) != nullptr;
  if (const buzz::XmlElement* wall = query->FirstNamed(Q("default_offerwall"))) {
    // Any other text, or no element, keeps kDefaultOfferWall.
    if (wall->BodyText() == "tapjoy") store->default_offer_wall = ProductAndOfferInfoStruct::kTapjoy;
    if (wall->BodyText() == "iron_source") {
      store->default_offer_wall = ProductAndOfferInfoStruct::kIronSource;
    }
  }
  FlagProducts(query, "bestbuy", store.get(), &ProductInfoStruct::best_buy);
  return store;
}

}  // namespace talk_common
