// Base of the SASL mechanisms that make the login element.
#ifndef XMPP_SASLMECHANISM_H_
#define XMPP_SASLMECHANISM_H_

#include <cstddef>
#include <memory>
#include <string>

namespace buzz {

class XmlElement;

class SaslMechanism {
 public:
  virtual ~SaslMechanism() = default;

  // The mechanism's name, e.g. "PLAIN".
  virtual std::string GetMechanismName() = 0;
  // The first element to send; by default an empty SASL "auth".
  virtual std::unique_ptr<XmlElement> StartSaslAuth();
  // The answer to a challenge; by default an empty SASL "abort".
  virtual std::unique_ptr<XmlElement> HandleSaslChallenge(const XmlElement* challenge);
  virtual void HandleSaslSuccess(const XmlElement* success);
  virtual void HandleSaslFailure(const XmlElement* failure);

  // Padded standard Base64.
  static std::string Base64Encode(const std::string& plain);
  static std::string Base64EncodeFromArray(const char* plain, size_t length);
  // Lenient decode: characters outside the alphabet are skipped, padding is optional.
  static std::string Base64Decode(const std::string& encoded);
};

}  // namespace buzz

#endif  // XMPP_SASLMECHANISM_H_
