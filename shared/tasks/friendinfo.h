// The friend list records: one pushed friend and one pushed page.
#ifndef SHARED_TASKS_FRIENDINFO_H_
#define SHARED_TASKS_FRIENDINFO_H_

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One friend of a pushed page; a missing element gives an empty text.
struct FriendInfo {
  FriendInfo() = default;
  FriendInfo(std::string name_, std::string fb_id_, std::string jabber_id_, std::string vcard_,
             std::string money_, std::string status_, bool no_vcard_, std::string fb_url_)
      : name(std::move(name_)),
        fb_id(std::move(fb_id_)),
        jabber_id(std::move(jabber_id_)),
        vcard(std::move(vcard_)),
        status(std::move(status_)),
        money(std::move(money_)),
        fb_url(std::move(fb_url_)),
        no_vcard(no_vcard_) {}

  std::string name;
  std::string fb_id;
  std::string jabber_id;  // the friend's JID as text
  std::string vcard;
  std::string status;
  std::string money;   // kept as text
  std::string fb_url;  // picture URL
  bool no_vcard = false;  // the friend element had no "vcard"
};

// One pushed page of the friend list; owns its entries.
struct FriendInfoStrct {
  std::unique_ptr<std::vector<FriendInfo>> list = std::make_unique<std::vector<FriendInfo>>();
  bool end = false;  // the last page
};

#endif  // SHARED_TASKS_FRIENDINFO_H_
