// The PLAIN mechanism, which builds the game service's login element.
#include "xmpp/saslplainmechanism.h"

#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace buzz {

SaslPlainMechanism::SaslPlainMechanism(
    const Jid& user_jid, const talk_base::CryptString& password, const std::string& platform,
    const std::string& version, const std::string& resource, const std::string& language,
    const std::string& latitude, const std::string& longitude, const std::string& network_type,
    const std::string& auth_type, const std::string& device_id,
    const std::string& old_user_device_id, const std::string& old_user_android_id)
    : user_jid_(user_jid),
      password_(password),
      resource_(resource),
      platform_(platform),
      version_(version),
      language_(language),
      network_type_(network_type),
      latitude_(latitude),
      longitude_(longitude),
      auth_type_(auth_type),
      device_id_(device_id),
      old_user_device_id_(old_user_device_id),
      old_user_android_id_(old_user_android_id) {}

std::string SaslPlainMechanism::EncodedCredentials() const {
  // The buffer zeroes every byte it held when it is destroyed.
  talk_base::FormatCryptString credentials;
  credentials.Append("\0", 1);
  credentials.Append(user_jid_.node());
  credentials.Append("\0", 1);
  credentials.Append(&password_);
  return Base64EncodeFromArray(credentials.GetData(), credentials.GetLength());
}

namespace {

// A child in the SASL namespace, declaring it itself; no text node when |text| is empty.
void AddSaslChild(XmlElement* parent, const QName& name, const std::string& text) {
  auto child = std::make_unique<XmlElement>(name, true);
  if (!text.empty()) child->AddText(text);
  parent->AddElement(child.release());
}

}  // namespace

std::unique_ptr<XmlElement> SaslPlainMechanism::StartSaslAuth() {
  auto login = std::make_unique<XmlElement>(QN_SASL_RAVLENAUTH, true);
  AddSaslChild(login.get(), QN_SASL_DEVICE_ID, device_id_);
  if (!auth_type_.empty()) {
    AddSaslChild(login.get(), QN_SASL_AUTH_TYPE, auth_type_);
    AddSaslChild(login.get(), QN_SASL_USER_DEVICE_ID, old_user_device_id_);
    AddSaslChild(login.get(), QN_SASL_USER_ANDROID_ID, old_user_android_id_);
  }
  auto auth = std::make_unique<XmlElement>(QN_SASL_AUTH, true);
  auth->AddAttr(QN_MECHANISM, "PLAIN");
  auth->AddText(EncodedCredentials());
  login->AddElement(auth.release());
  AddSaslChild(login.get(), QN_SASL_VERSION, version_);
  AddSaslChild(login.get(), QN_SASL_PLATFORM, platform_);
  AddSaslChild(login.get(), QN_SASL_RESOURCE, resource_);
  AddSaslChild(login.get(), QN_SASL_LANGUAGE, language_);
  return login;
}

}  // namespace buzz
