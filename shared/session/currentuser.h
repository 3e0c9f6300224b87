// The own player's record.
#ifndef SHARED_SESSION_CURRENTUSER_H_
#define SHARED_SESSION_CURRENTUSER_H_

#include <string>

#include "shared/session/cfriend.h"

// A friend record that is the player.
class CurrentUser : public CFriend {
 public:
  // Without a Facebook image URL.
  CurrentUser(std::string name, std::string friend_id, std::string jid, std::string status);

  bool isMe() const override;
};

#endif  // SHARED_SESSION_CURRENTUSER_H_
