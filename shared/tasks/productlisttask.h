// The store records and the product list request.
#ifndef SHARED_TASKS_PRODUCTLISTTASK_H_
#define SHARED_TASKS_PRODUCTLISTTASK_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

// One store product, from the service's list or the billing plugin.
struct ProductInfoStruct {
  ProductInfoStruct() = default;
  ProductInfoStruct(const ProductInfoStruct&) = default;
  ProductInfoStruct& operator=(const ProductInfoStruct&) = default;
  virtual ~ProductInfoStruct() = default;

  std::string product_id;
  std::string reserved_text;  // nothing writes it
  std::string description;
  std::string price;
  std::string price_currency_code;
  std::string value;
  std::string title;
  std::string reserved_texts[4];  // nothing writes them
  std::string payload;            // set before a purchase, taken by its receipt
  bool m_product = false;
  bool d_product = false;
  bool a_product = false;
  bool reserved_flag = false;  // nothing writes it
  bool subscription = false;
  bool popular = false;
  bool best_buy = false;
  bool reserved_set_flag = true;  // nothing reads it
  bool reserved_flags[6] = {};    // nothing writes them
};

// One extra button of the store screen.
struct FeatureButton {
  enum Type : uint8_t {
    kPlain = 1,
    kIronSourceOfferWall = 2,
    kTapJoyOfferWall = 3,
    kRedeemCoupon = 4,
    kIronSourceRewardedVideo = 5,
    kSpinWheel = 6,
  };

  uint8_t type = kPlain;
  std::vector<std::string> titles;  // one per title element, in order
  std::string order;
  std::string usage_id;
  std::string image_url;
  std::string image_hash;
  std::string reserved;  // nothing writes it
};

// The whole store: products, feature buttons, offer-wall choice and switches.
struct ProductAndOfferInfoStruct {
  enum OfferWall : int32_t { kDefaultOfferWall = 1, kTapjoy = 2, kIronSource = 3 };

  virtual ~ProductAndOfferInfoStruct() = default;

  // The products in list order; the record keeps owning them. Defined here:
  // the session hub holds the record without linking this layer.
  virtual std::vector<ProductInfoStruct*> getProducts() {
    std::vector<ProductInfoStruct*> list;
    list.reserve(products.size());
    for (const auto& product : products) list.push_back(product.get());
    return list;
  }

  std::vector<std::unique_ptr<ProductInfoStruct>> products;
  std::string error_text;
  bool manage_chips_option = false;
  bool redeem_coupon = false;
  bool reserved_flag = false;
  std::vector<std::pair<std::string, std::string>> reserved_pairs;  // nothing fills it
  int32_t default_offer_wall = kDefaultOfferWall;
  std::vector<std::unique_ptr<FeatureButton>> feature_buttons;
};

namespace talk_common {

// The store's product list in "dravosk:iq:productlist".
class GetProductListTask : public buzz::XmppNotifierTask<ProductAndOfferInfoStruct> {
 public:
  using XmppNotifierTask::XmppNotifierTask;

  // Prepares the "get" to |to| naming the platform and the version.
  void GetProductList(const buzz::Jid& to, const std::string& platform,
                      const std::string& version);

  // Never null: an error answer gives its error text and no products.
  std::unique_ptr<ProductAndOfferInfoStruct> ExtractFromPacket(
      bool ok, const buzz::XmlElement* stanza) override;
};

}  // namespace talk_common

#endif  // SHARED_TASKS_PRODUCTLISTTASK_H_
