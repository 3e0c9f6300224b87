// Where and as whom the client connects.
#include "xmpp/xmppclientsettings.h"

#include "shared/foundation/md5.h"

namespace buzz {

void XmppUserSettings::set_user_MD5(const std::string& id) { user_ = ravlen::md5(id); }

}  // namespace buzz
