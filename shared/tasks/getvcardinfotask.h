// Sends the player's game vCard to the game service, or asks for another player's.
#ifndef SHARED_TASKS_GETVCARDINFOTASK_H_
#define SHARED_TASKS_GETVCARDINFOTASK_H_

#include <memory>
#include <string>

#include "shared/session/xmppnotifiertask.h"
#include "shared/tasks/vcardinfostrt.h"
#include "xmpp/jid.h"

namespace buzz {

// One request in "ravlen:game:vcards". The reply is parsed into the
// request's own record, which then goes to the callback; a photo in the
// reply is written under the writable directory, named from the record's
// path and a name part made only of letters, digits, "_", "-" and ".".
class GetVcardInfoTask : public XmppNotifierTask<VCardInfoStrt> {
 public:
  // The preparing calls' results.
  static constexpr int kPrepared = 0;
  static constexpr int kNotInitial = 2;

  using XmppNotifierTask::XmppNotifierTask;

  // Prepares the set of |record| (nickname and photo or avatar) to |to|.
  // On kPrepared the task owns |record|; on kNotInitial it stays the caller's.
  int SendSetVcard(VCardInfoStrt* record, const Jid& to);
  // Prepares the get of the vCard of |record|'s fb_id (and domain) from |to|;
  // ownership as for SendSetVcard.
  int SendGetVcard(VCardInfoStrt* record, const Jid& to);

  // The request's record, filled from the reply.
  std::unique_ptr<VCardInfoStrt> ExtractFromPacket(bool ok, const XmlElement* stanza) override;

  // A file name part that may reach a path.
  static bool IsSafeName(const std::string& name);

 private:
  void ReadSetReply(const XmlElement* stanza);
  void ReadGetReply(const XmlElement* stanza);
  // Writes the strict Base64 decoding of |base64| to |name| in the writable
  // directory and keeps the full path in the record; an unopenable file is skipped.
  void WritePhoto(const std::string& name, const std::string& base64);

  std::unique_ptr<VCardInfoStrt> card_;
  bool set_ = false;
};

}  // namespace buzz

#endif  // SHARED_TASKS_GETVCARDINFOTASK_H_
