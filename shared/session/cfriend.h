// The record of one person the player knows: names, JID, presence, pictures and standing.
#ifndef SHARED_SESSION_CFRIEND_H_
#define SHARED_SESSION_CFRIEND_H_

#include <cstdint>
#include <memory>
#include <string>

#include "xmpp/jid.h"

// A friend: from the social network (a friend id), known to the game
// service (a valid JID), or both. Main thread only.
class CFriend {
 public:
  // The JID is parsed only from a non-empty |jid|; numbers start at 0.
  CFriend(std::string name, std::string friend_id, std::string jid, std::string status,
          std::string fb_image_url);
  // A copy of every field but the avatar image, which starts empty.
  explicit CFriend(CFriend* other);
  virtual ~CFriend();
  CFriend& operator=(const CFriend&) = delete;

  const std::string& GetFriendName() const { return name_; }
  const std::string& GetFriendId() const { return friend_id_; }
  const buzz::Jid& GetJid() const { return jid_; }

  // Replaces the name; an empty name leaves it as it is.
  void SetFriendName(const std::string& name);
  void SetFriendId(const std::string& id) { friend_id_ = id; }
  void SetJid(const buzz::Jid& jid) { jid_ = jid; }
  void SetAvatarImagePath(const std::string& path) { avatar_image_path_ = path; }
  void setImageLink(std::string link) { image_link_ = std::move(link); }
  void setFbImageUrl(std::string url) { fb_image_url_ = std::move(url); }
  void setMoney(long long money) { money_ = money; }
  void setXp(long long xp) { xp_ = xp; }
  void setLevel(int level) { level_ = level; }

  std::string GetAvatarImagePath() const { return avatar_image_path_; }
  std::string status() const { return status_; }
  std::string getImageLink() const { return image_link_; }
  std::string getFbImageUrl() const { return fb_image_url_; }
  long long money() const { return money_; }
  long long xp() const { return xp_; }
  int level() const { return level_; }

  // Takes |data| (allocated with new[]), freeing the previous picture.
  void SetAvatarImage(const char* data);
  const char* GetAvatarImage() const { return avatar_image_.get(); }

  // Stores |status|; true when it differs from the previous one.
  bool setStatus(std::string status);
  // The status is exactly "online".
  bool isOnline() const;
  // The game service knows the friend: the JID is valid.
  bool isGameFriend() const;
  bool isLocalFriend() const;
  // The own player's record answers true.
  virtual bool isMe() const;

 private:
  std::string name_;
  std::string friend_id_;
  buzz::Jid jid_;
  std::unique_ptr<const char[]> avatar_image_;
  std::string avatar_image_path_;
  std::string status_;
  std::string fb_image_url_;
  std::string image_link_;
  int64_t money_ = 0;
  int64_t xp_ = 0;
  int32_t level_ = 0;
};

#endif  // SHARED_SESSION_CFRIEND_H_
