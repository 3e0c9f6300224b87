// The gift store and gift tasks: purchases, the store hash and items, and the gift pushes.
#include "shared/tasks/giftstoretasks.h"

#include "shared/session/task_hub.h"
#include "shared/tasks/task_xml.h"

namespace talk_common {
namespace {

constexpr char kNsBuy[] = "game:iq:giftbuy";
constexpr char kNsHash[] = "game:iq:giftshash";
constexpr char kNsItems[] = "game:iq:giftitems";
constexpr char kNsBought[] = "game:iq:buygiftRes";
constexpr char kNsReceived[] = "game:iq:recvgift";

// Children are looked up by namespace and local name together, so each parser below has to use the
// constant of its own request or push.
buzz::QName Q(const char* ns, const char* local) { return buzz::QName(ns, local); }

}  // namespace

void BuyGiftItemTask::BuyGiftItem(const buzz::Jid& to, const GiftInfo& gift) {
  auto query = std::make_unique<buzz::XmlElement>(Q(kNsBuy, "query"), true);
  query->AddElement(TextElement(Q(kNsBuy, "table_id"), gift.table_id, true));
  // Adds one friend_id element per recipient, between table_id and index: friends a and b give two
  // elements, and an empty list gives none.
  for (const std::string& id : gift.friend_ids) {
    query->AddElement(TextElement(Q(kNsBuy, "friend_id"), id, true));
  }
  query->AddElement(TextElement(Q(kNsBuy, "index"), gift.index, true));
  query->AddElement(TextElement(Q(kNsBuy, "cost"), gift.cost, true));
  MakePacket(buzz::STR_SET, to)->AddElement(std::move(query));
}

// Null stands for a failed purchase. A successful answer without a query gives an empty gift
// instead, so receivers have to test the pointer before they read the fields.
std::unique_ptr<GiftInfo> BuyGiftItemTask::ExtractFromPacket(bool ok,
                                                             const buzz::XmlElement* stanza) {
  if (!ok) return nullptr;
  auto gift = std::make_unique<GiftInfo>();
  const buzz::XmlElement* query = stanza->FirstNamed(Q(kNsBuy, "query"));
  if (query == nullptr) return gift;
  gift->table_id = ChildText(query, Q(kNsBuy, "table_id"));
  const buzz::QName friend_id = Q(kNsBuy, "friend_id");
  // Collects the repeated friend_id elements in document order, the counterpart of the loop in
  // BuyGiftItem.
  for (const buzz::XmlElement* f = query->FirstNamed(friend_id); f; f = f->NextNamed(friend_id)) {
    gift->friend_ids.push_back(f->BodyText());
  }
  gift->index = ChildText(query, Q(kNsBuy, "index"));
  gift->cost = ChildText(query, Q(kNsBuy, "cost"));
  return gift;
}

void GetGiftStoreHashTask::GetGiftStoreHash(const buzz::Jid& to) {
  MakePacket(buzz::STR_GET, to)
      ->AddElement(std::make_unique<buzz::XmlElement>(Q(kNsHash, "query"), true));
}

// Has three outcomes: a failed answer gives an empty string, a successful one without a giftshash
// element gives null, and otherwise the text of that element is returned. This is the reverse of
// BuyGiftItemTask, where null means failure.
std::unique_ptr<std::string> GetGiftStoreHashTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* stanza) {
  if (!ok) return std::make_unique<std::string>();
  const buzz::XmlElement* query = stanza->FirstNamed(Q(kNsHash, "query"));
  const buzz::XmlElement* hash = query ? query->FirstNamed(Q(kNsHash, "giftshash")) : nullptr;
  if (hash == nullptr) return nullptr;
  return std::make_unique<std::string>(hash->BodyText());
}

void GetGiftStoreItemsTask::GetGiftStoreItems(const buzz::Jid& to, const std::string& hash) {
  // The hash is not sent. It is kept so that ExtractFromPacket can stamp it on the store built
  // from the answer.
  hash_ = hash;
  MakePacket(buzz::STR_GET, to)
      ->AddElement(std::make_unique<buzz::XmlElement>(Q(kNsItems, "query"), true));
}

std::unique_ptr<VirtualGiftStore> GetGiftStoreItemsTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* stanza) {
  auto store = std::make_unique<VirtualGiftStore>();
  // Returns before the hash is stamped, so a store from a failed answer does not carry the hash of
  // the request. A successful answer without a query does carry it, but has no categories.
  if (!ok) return store;
  store->hash = hash_;
  const buzz::XmlElement* query = stanza->FirstNamed(Q(kNsItems, "query"));
  if (query == nullptr) return store;
  store->count = ChildText(query, Q(kNsItems, "count"));
  store->url = ChildText(query, Q(kNsItems, "url"));
  // Read only when present, so a missing element leaves the default of the store in place.
  if (const buzz::XmlElement* f = query->FirstNamed(Q(kNsItems, "animation_frequency"))) {
    store->animation_frequency = f->BodyText();
  }
  const buzz::QName category_name = Q(kNsItems, "category");
  const buzz::QName item_name = Q(kNsItems, "giftitem");
  // The outer loop visits the categories and the inner one the gifts within each, both in document
  // order. Two categories with 3 and 1 gifts give two entries holding 3 and 1; a category without
  // gifts is kept with an empty list.
  for (const buzz::XmlElement* c = query->FirstNamed(category_name); c;
       c = c->NextNamed(category_name)) {
    VirtualGiftCategory category;
    // ctype is an attribute without a prefix, hence the empty namespace, unlike the child
    // elements.
    category.type = c->Attr(buzz::QName("", "ctype"));
    for (const buzz::XmlElement* g = c->FirstNamed(item_name); g; g = g->NextNamed(item_name)) {
      VirtualGift gift;
      gift.name = ChildText(g, Q(kNsItems, "name"));
      gift.cost = ChildText(g, Q(kNsItems, "cost"));
      gift.index = ChildText(g, Q(kNsItems, "index"));
      gift.gift_url = ChildText(g, Q(kNsItems, "gift_url"));
      gift.gift_animation_name = ChildText(g, Q(kNsItems, "gift_animation_name"));
      category.gifts.push_back(std::move(gift));
    }
    // Moved only after its gifts are complete, because category must not be read again afterwards.
    store->categories.push_back(std::move(category));
  }
  return store;
}

// Like the other listener's default constructor, needs the hub to be installed first.
BuyGiftItemResponseListenerTask::BuyGiftItemResponseListenerTask()
    : BuyGiftItemResponseListenerTask(buzz::TaskHub::Get()->getXmppClient()) {}

BuyGiftItemResponseListenerTask::BuyGiftItemResponseListenerTask(talk_base::TaskParent* parent)
    : XmppListenerTask(parent, Q(kNsBought, "query")) {}

// Delivers just the cost, as text; turning it into a number is left to the receiver.
std::unique_ptr<std::string> BuyGiftItemResponseListenerTask::ExtractFromPacket(
    const buzz::XmlElement* stanza) {
  return std::make_unique<std::string>(
      ChildText(stanza->FirstNamed(Q(kNsBought, "query")), Q(kNsBought, "cost")));
}

ReceiveGiftItemListenerTask::ReceiveGiftItemListenerTask()
    : ReceiveGiftItemListenerTask(buzz::TaskHub::Get()->getXmppClient()) {}

ReceiveGiftItemListenerTask::ReceiveGiftItemListenerTask(talk_base::TaskParent* parent)
    : XmppListenerTask(parent, Q(kNsReceived, "query")) {}

// The result is never null, and ids and index stay text as they came in the push.
std::unique_ptr<GiftReceivedStruct> ReceiveGiftItemListenerTask::ExtractFromPacket(
    const buzz::XmlElement* stanza) {
  auto gift = std::make_unique<GiftReceivedStruct>();
  const buzz::XmlElement* query = stanza->FirstNamed(Q(kNsReceived, "query"));
  gift->from_id = ChildText(query, Q(kNsReceived, "from_id"));
  gift->to_id = ChildText(query, Q(kNsReceived, "to_id"));
  gift->index = ChildText(query, Q(kNsReceived, "index"));
  return gift;
}

}  // namespace talk_common
