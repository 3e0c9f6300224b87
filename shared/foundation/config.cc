// Deployment configuration values, set at configure time.
#include "shared/foundation/config.h"

#include <sstream>

#ifndef FENN_KEYS_INI_CIPHER_KEY
#error "FENN_KEYS_INI_CIPHER_KEY must be defined by the build"
#endif
#if !defined(FENN_GUEST_TOKEN_PREFIX) || !defined(FENN_GUEST_TOKEN_SUFFIX)
#error "the guest-token words must be defined by the build"
#endif
#ifndef FENN_APP_VERSION
#error "FENN_APP_VERSION must be defined by the build"
#endif
#if !defined(FENN_TRUSTED_DOMAINS) || !defined(FENN_TRUSTED_PRODUCT_DOMAINS) || \
    !defined(FENN_FACEBOOK_DOMAIN)
#error "the trusted web domains must be defined by the build"
#endif

namespace ravlen {
namespace config {
namespace {

// The comma-separated parts of |list|, each with |prefix| in front.
std::vector<std::string> Split(const std::string& list, const std::string& prefix) {
  std::vector<std::string> parts;
  std::istringstream in(list);
  for (std::string part; std::getline(in, part, ',');) {
    if (!part.empty()) parts.push_back(prefix + part);
  }
  return parts;
}

std::vector<std::string>& Domains() {
  static std::vector<std::string> domains = Split(FENN_TRUSTED_DOMAINS, "");
  return domains;
}

}  // namespace

const char* KeysIniCipherKey() { return FENN_KEYS_INI_CIPHER_KEY; }

const std::vector<std::string>& TrustedDomains() { return Domains(); }

void SetTrustedDomainsForTesting(std::vector<std::string> domains) {
  Domains() = std::move(domains);
}

const char* GuestTokenPrefix() { return FENN_GUEST_TOKEN_PREFIX; }
const char* AppVersion() { return FENN_APP_VERSION; }
const char* GuestTokenSuffix() { return FENN_GUEST_TOKEN_SUFFIX; }

const std::vector<std::string>& TrustedDomainSuffixes() {
  static const std::vector<std::string> suffixes = [] {
    std::vector<std::string> all = Split(FENN_TRUSTED_DOMAINS, ".");
    for (std::string& product : Split(FENN_TRUSTED_PRODUCT_DOMAINS, ".")) {
      all.push_back(std::move(product));
    }
    return all;
  }();
  return suffixes;
}

const std::string& FacebookDomain() {
  static const std::string domain = FENN_FACEBOOK_DOMAIN;
  return domain;
}

}  // namespace config
}  // namespace ravlen
