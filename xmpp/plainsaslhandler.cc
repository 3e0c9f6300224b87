// The SASL handler that hands the engine the PLAIN login mechanism.
#include "xmpp/plainsaslhandler.h"

#include <algorithm>


namespace buzz {

// Offers the engine one login mechanism, PLAIN, built from credentials and client details fixed at
// construction. The engine first asks for a choice among the server's offers, then for an object
// of the chosen name. Both steps use the same exact spelling.
PlainSaslHandler::PlainSaslHandler(
    const Jid& jid, const talk_base::CryptString& password, bool allow_plain,
    const std::string& platform, const std::string& version, const std::string& resource,
    const std::string& language, const std::string& latitude, const std::string& longitude,
    const std::string& network_type, const std::string& auth_type, const std::string& device_id,
    const std::string& old_user_device_id, const std::string& old_user_android_id)
    : allow_plain_(allow_plain),
      prototype_(jid, password, platform, version, resource, language, latitude, longitude,
                 network_type, auth_type, device_id, old_user_device_id, old_user_android_id) {}

std::string PlainSaslHandler::ChooseBestSaslMechanism(
    const std::vector<std::string>& mechanisms, bool encrypted) {
  // PLAIN carries the password merely Base64-encoded, so an unencrypted stream needs allow_plain_.
  if (!encrypted && !allow_plain_) return std::string();
  if (std::find(mechanisms.begin(), mechanisms.end(), "PLAIN") != mechanisms.end())
    return "PLAIN";
  return std::string();
}

std::unique_ptr<SaslMechanism> PlainSaslHandler::CreateSaslMechanism(
    const std::string& mechanism) {
  if (mechanism != "PLAIN") return nullptr;
  // Copying leaves the prototype available for later logins; the caller owns the copy.
  return std::make_unique<SaslPlainMechanism>(prototype_);
}

}  // namespace buzz
