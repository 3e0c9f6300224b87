// The presence record: what the player announces to the service.
#ifndef SHARED_SESSION_STATUS_H_
#define SHARED_SESSION_STATUS_H_

#include <string>

#include "xmpp/jid.h"

// The status words of friend records.
inline constexpr char kFriendStatusOnline[] = "online";
inline constexpr char kFriendStatusOffline[] = "offline";

namespace buzz {

// A presence as the outgoing presence task translates it.
struct Status {
  enum Show {
    SHOW_NONE = 0,
    SHOW_OFFLINE = 1,
    SHOW_XA = 2,
    SHOW_AWAY = 3,
    SHOW_DND = 4,
    SHOW_ONLINE = 5,
    SHOW_CHAT = 6,
  };

  Jid jid;  // whose presence; not written into the stanza
  int priority = 0;
  int show = SHOW_NONE;
  std::string status_text;
  std::string nick;  // empty: none
  bool available = false;  // false: an unavailable presence
  bool caps_known = false;  // the capability flags are meaningful
  bool voice_cap = false;
  bool pmuc_cap = false;
  bool video_cap = false;
  bool camera_cap = false;
  bool caps_client = false;  // announce the capabilities element
  std::string version;       // client version for the capabilities element
};

}  // namespace buzz

#endif  // SHARED_SESSION_STATUS_H_
