// The record of one person the player knows: names, JID, presence, pictures and standing.
#include "shared/session/cfriend.h"

#include "shared/session/status.h"

CFriend::CFriend(std::string name, std::string friend_id, std::string jid, std::string status,
                 std::string fb_image_url)
    : name_(std::move(name)),
      friend_id_(std::move(friend_id)),
      status_(std::move(status)),
      fb_image_url_(std::move(fb_image_url)) {
  if (!jid.empty()) jid_ = buzz::Jid(jid);
}

CFriend::CFriend(CFriend* other)
    : name_(other->name_),
      friend_id_(other->friend_id_),
      jid_(other->jid_),
      avatar_image_path_(other->avatar_image_path_),
      status_(other->status_),
      fb_image_url_(other->fb_image_url_),
      image_link_(other->image_link_),
      money_(other->money_),
      xp_(other->xp_),
      level_(other->level_) {}

CFriend::~CFriend() = default;

void CFriend::SetFriendName(const std::string& name) {
  if (!name.empty()) name_ = name;
}

void CFriend::SetAvatarImage(const char* data) { avatar_image_.reset(data); }

bool CFriend::setStatus(std::string status) {
  const bool changed = status != status_;
  status_ = std::move(status);
  return changed;
}

bool CFriend::isOnline() const { return status_ == kFriendStatusOnline; }

bool CFriend::isGameFriend() const { return jid_.IsValid(); }

bool CFriend::isLocalFriend() const { return !jid_.IsValid(); }

bool CFriend::isMe() const { return false; }
