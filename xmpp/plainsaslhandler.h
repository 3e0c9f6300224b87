// The SASL handler that hands the engine the PLAIN login mechanism.
#ifndef XMPP_PLAINSASLHANDLER_H_
#define XMPP_PLAINSASLHANDLER_H_

#include <memory>
#include <string>
#include <vector>

#include "talk/base/cryptstring.h"
#include "xmpp/jid.h"
#include "xmpp/saslhandler.h"
#include "xmpp/saslplainmechanism.h"

namespace buzz {

class PlainSaslHandler : public SaslHandler {
 public:
  PlainSaslHandler(const Jid& jid, const talk_base::CryptString& password, bool allow_plain,
                   const std::string& platform, const std::string& version,
                   const std::string& resource, const std::string& language,
                   const std::string& latitude, const std::string& longitude,
                   const std::string& network_type, const std::string& auth_type,
                   const std::string& device_id, const std::string& old_user_device_id,
                   const std::string& old_user_android_id);

  // "PLAIN" when offered and the stream is encrypted or plain is allowed.
  std::string ChooseBestSaslMechanism(const std::vector<std::string>& mechanisms,
                                      bool encrypted) override;
  // A SaslPlainMechanism for exactly "PLAIN", else null.
  std::unique_ptr<SaslMechanism> CreateSaslMechanism(const std::string& mechanism) override;

 private:
  bool allow_plain_;
  // Every mechanism made is a copy of this one.
  SaslPlainMechanism prototype_;
};

}  // namespace buzz

#endif  // XMPP_PLAINSASLHANDLER_H_
