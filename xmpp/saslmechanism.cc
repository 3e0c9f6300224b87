// Base of the SASL mechanisms: default elements and Base64 helpers.
#include "xmpp/saslmechanism.h"

#include "talk/base/base64.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace buzz {

// Supplies the defaults a mechanism inherits: a bare "auth" to start, an "abort" to a challenge,
// and no reaction to success or failure. A mechanism overrides the steps it takes part in and uses
// the static Base64 helpers for its payload.
std::unique_ptr<XmlElement> SaslMechanism::StartSaslAuth() {
  return std::make_unique<XmlElement>(QN_SASL_AUTH, true);
}

std::unique_ptr<XmlElement> SaslMechanism::HandleSaslChallenge(const XmlElement*) {
  return std::make_unique<XmlElement>(QN_SASL_ABORT, true);
}

void SaslMechanism::HandleSaslSuccess(const XmlElement*) {}

void SaslMechanism::HandleSaslFailure(const XmlElement*) {}

std::string SaslMechanism::Base64Encode(const std::string& plain) {
  return talk_base::Base64::Encode(plain);
}

std::string SaslMechanism::Base64EncodeFromArray(const char* plain, size_t length) {
  std::string result;
  // The explicit length lets the data contain zero bytes.
  talk_base::Base64::EncodeFromArray(plain, length, &result);
  return result;
}

std::string SaslMechanism::Base64Decode(const std::string& encoded) {
  return talk_base::Base64::Decode(encoded, talk_base::Base64::DO_LAX);
}

}  // namespace buzz
