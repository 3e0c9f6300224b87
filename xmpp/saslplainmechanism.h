// The PLAIN mechanism, which builds the game service's login element.
#ifndef XMPP_SASLPLAINMECHANISM_H_
#define XMPP_SASLPLAINMECHANISM_H_

#include <memory>
#include <string>

#include "talk/base/cryptstring.h"
#include "xmpp/jid.h"
#include "xmpp/saslmechanism.h"

namespace buzz {

class SaslPlainMechanism : public SaslMechanism {
 public:
  // The JID's node is the user name; latitude, longitude and network type are
  // carried but not sent.
  SaslPlainMechanism(const Jid& user_jid, const talk_base::CryptString& password,
                     const std::string& platform, const std::string& version,
                     const std::string& resource, const std::string& language,
                     const std::string& latitude, const std::string& longitude,
                     const std::string& network_type, const std::string& auth_type,
                     const std::string& device_id, const std::string& old_user_device_id,
                     const std::string& old_user_android_id);

  SaslPlainMechanism(const SaslPlainMechanism&) = default;

  std::string GetMechanismName() override { return "PLAIN"; }
  // The login element "ravlenauth": device and app facts around the SASL
  // PLAIN "auth" child; every element declares the SASL namespace itself.
  std::unique_ptr<XmlElement> StartSaslAuth() override;

 private:
  // Base64 of NUL, node, NUL, password, assembled in a buffer that is zeroed afterwards.
  std::string EncodedCredentials() const;

  Jid user_jid_;
  talk_base::CryptString password_;
  std::string resource_;
  std::string platform_;
  std::string version_;
  std::string language_;
  std::string network_type_;
  std::string latitude_;
  std::string longitude_;
  std::string auth_type_;
  std::string device_id_;
  std::string old_user_device_id_;
  std::string old_user_android_id_;
};

}  // namespace buzz

#endif  // XMPP_SASLPLAINMECHANISM_H_
