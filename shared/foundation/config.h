// Deployment configuration values of the platform foundation.
#ifndef SHARED_FOUNDATION_CONFIG_H_
#define SHARED_FOUNDATION_CONFIG_H_

#include <string>
#include <vector>

namespace ravlen {
namespace config {

// The letter-cipher key with which the deployed "keys.ini" is enciphered.
const char* KeysIniCipherKey();

// The maker's own web domains, compared with a whole host ignoring case.
const std::vector<std::string>& TrustedDomains();
// Dotted suffixes (".domain") of hosts of the maker's domains and products.
const std::vector<std::string>& TrustedDomainSuffixes();
// Facebook's web domain; it and its subdomains are trusted too.
const std::string& FacebookDomain();

// The two words around a user id in the attribution service's guest token.
const char* GuestTokenPrefix();
const char* GuestTokenSuffix();

// The build's version text, for a build without the Java side.
const char* AppVersion();

// Tests only: replaces the whole-host trusted domains (a loopback host) for
// the rest of the process; call before any URL is checked.
void SetTrustedDomainsForTesting(std::vector<std::string> domains);

}  // namespace config
}  // namespace ravlen

#endif  // SHARED_FOUNDATION_CONFIG_H_
