// The gift store and gift tasks: purchases, the store hash and items, and the gift pushes.
#ifndef SHARED_TASKS_GIFTSTORETASKS_H_
#define SHARED_TASKS_GIFTSTORETASKS_H_

#include <memory>
#include <string>
#include <vector>

#include "shared/session/xmpplistenertask.h"
#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace talk_common {

// A gift purchase, as requested and as answered.
struct GiftInfo {
  std::string table_id;
  std::vector<std::string> friend_ids;  // the receivers
  std::string index;                    // the gift's index in the store
  std::string cost;
};

// One gift item of the store.
struct VirtualGift {
  std::string name;
  std::string cost;
  std::string index;
  std::string gift_url;
  std::string gift_animation_name;
  std::string reserved;  // nothing writes it
};

struct VirtualGiftCategory {
  std::string type;  // the attribute ctype
  std::vector<VirtualGift> gifts;
};

struct VirtualGiftStore {
  std::string count;
  std::string url;
  std::string hash;  // the hash the request was made with
  std::string animation_frequency = "2";
  std::vector<VirtualGiftCategory> categories;
};

// A gift someone gave.
struct GiftReceivedStruct {
  std::string index;
  std::string to_id;
  std::string from_id;
};

// A purchase in "game:iq:giftbuy"; an error answer gives a null record.
class BuyGiftItemTask : public buzz::XmppNotifierTask<GiftInfo> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  // The "set" to |to| naming the table, each receiver in order, the index and the cost.
  void BuyGiftItem(const buzz::Jid& to, const GiftInfo& gift);
  std::unique_ptr<GiftInfo> ExtractFromPacket(bool ok, const buzz::XmlElement* stanza) override;
};

// The store's hash in "game:iq:giftshash".
class GetGiftStoreHashTask : public buzz::XmppNotifierTask<std::string> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  void GetGiftStoreHash(const buzz::Jid& to);
  // A result without the hash gives null; an error an empty text.
  std::unique_ptr<std::string> ExtractFromPacket(bool ok, const buzz::XmlElement* stanza) override;
};

// The store's items in "game:iq:giftitems".
class GetGiftStoreItemsTask : public buzz::XmppNotifierTask<VirtualGiftStore> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  // |hash| is kept for the record, not sent.
  void GetGiftStoreItems(const buzz::Jid& to, const std::string& hash);
  std::unique_ptr<VirtualGiftStore> ExtractFromPacket(bool ok,
                                                      const buzz::XmlElement* stanza) override;

 private:
  std::string hash_;
};

// The cost pushed after a purchase ("game:iq:buygiftRes").
class BuyGiftItemResponseListenerTask : public buzz::XmppListenerTask<std::string> {
 public:
  BuyGiftItemResponseListenerTask();
  explicit BuyGiftItemResponseListenerTask(talk_base::TaskParent* parent);
  std::unique_ptr<std::string> ExtractFromPacket(const buzz::XmlElement* stanza) override;
};

// A received gift ("game:iq:recvgift").
class ReceiveGiftItemListenerTask : public buzz::XmppListenerTask<GiftReceivedStruct> {
 public:
  ReceiveGiftItemListenerTask();
  explicit ReceiveGiftItemListenerTask(talk_base::TaskParent* parent);
  std::unique_ptr<GiftReceivedStruct> ExtractFromPacket(const buzz::XmlElement* stanza) override;
};

}  // namespace talk_common

#endif  // SHARED_TASKS_GIFTSTORETASKS_H_
