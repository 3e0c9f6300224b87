// The own player's record.
#include "shared/session/currentuser.h"

// Passes its four strings to the friend record with an empty fifth, and reports itself as the
// player.
CurrentUser::CurrentUser(std::string name, std::string friend_id, std::string jid,
                         std::string status)
    : CFriend(std::move(name), std::move(friend_id), std::move(jid), std::move(status), "") {}

bool CurrentUser::isMe() const { return true; }
