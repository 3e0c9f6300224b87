// Service discovery and in-band registration requests.
#ifndef SHARED_TASKS_DISCOINFOTASK_H_
#define SHARED_TASKS_DISCOINFOTASK_H_

#include <memory>
#include <string>

#include "talk/base/sigslot.h"
#include "xmpp/jid.h"
#include "xmpp/xmpptask.h"

namespace buzz {

enum DiscoQueryType {
  DISCO_INFO = 0,
  DISCO_ITEMS = 1,
  DISCO_CHANGE_PASSWORD = 2,
  DISCO_REGISTER_FIELDS = 3,
  DISCO_REGISTER = 4,
  DISCO_UNREGISTER = 5,
};

// One request; the answer is the IQ with its id from the request's
// addressee. A password goes out only over an encrypted stream or when
// plain text is allowed. Signals on the XMPP thread.
class DiscoInfoTask : public XmppTask {
 public:
  // The preparing calls' results.
  static constexpr int kPrepared = 0;
  static constexpr int kRefused = 1;     // a password on a stream that must not carry it
  static constexpr int kNotInitial = 2;  // started already

  explicit DiscoInfoTask(talk_base::TaskParent* parent);
  ~DiscoInfoTask() override;

  // Lets a password go out over an unencrypted stream.
  void set_allow_plain(bool allow) { allow_plain_ = allow; }

  // A "get" to |to|; types 0, 1 and 3 carry their query.
  int Send(DiscoQueryType type, const Jid& to);
  int SendGet(DiscoQueryType type, const Jid& to);
  // A "set" of the username and password.
  int SendRequest(DiscoQueryType type, const Jid& to, const std::string& username,
                  const std::string& password);
  // SendRequest(2, jid, node of jid, password).
  int ChangePassword(const Jid& jid, const std::string& password);
  // A "set" with "remove"; only type 5 prepares anything.
  int SendRequestUnregister(DiscoQueryType type, const Jid& to);

  bool HandleStanza(const XmlElement* stanza) override;
  const std::string& id() const { return id_; }
  const XmlElement* request() const { return request_.get(); }

  sigslot::signal3<const Jid&, const std::string&, const std::string&, sigslot::single_threaded>
      SignalRegisterFields;
  sigslot::signal2<const Jid&, const std::string&, sigslot::single_threaded> SignalDiscoError;
  sigslot::signal2<const Jid&, const std::string&, sigslot::single_threaded> SignalUnregisterError;
  sigslot::signal1<const Jid&, sigslot::single_threaded> SignalUnregistered;
  sigslot::signal1<const Jid&, sigslot::single_threaded> SignalDiscoDone;

 protected:
  int ProcessStart() override;
  int ProcessResponse() override;

 private:
  // A new request of |type|; false when not in the initial state.
  XmlElement* Prepare(const std::string& iq_type, DiscoQueryType type, const Jid& to);
  bool MayCarryPassword() const;

  std::unique_ptr<XmlElement> request_;
  DiscoQueryType type_ = DISCO_INFO;
  std::string id_;
  Jid to_;
  bool allow_plain_ = false;
};

}  // namespace buzz

#endif  // SHARED_TASKS_DISCOINFOTASK_H_
