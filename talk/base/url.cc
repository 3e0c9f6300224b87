// Parts of an http or https URL.
#include "talk/base/url.h"

#include <cctype>

namespace talk_base {
namespace {

// Splits a URL by narrowing string views in the constructor, and copies the parts into the members
// only after the last check. Each early return therefore leaves the defaults of an invalid URL.
// StartsWithNoCase lower-cases only the text, so its prefix has to be lower case already.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

Url::Url(std::string_view url) {
  bool secure;
  if (StartsWithNoCase(url, "https://")) {
    secure = true;
    url.remove_prefix(8);
  } else if (StartsWithNoCase(url, "http://")) {
    secure = false;
    url.remove_prefix(7);
  } else {
    return;
  }
  const size_t authority_end = url.find_first_of("/?#\\");
  std::string_view authority = url.substr(0, authority_end);
  std::string_view rest = authority_end == std::string_view::npos ? std::string_view() : url.substr(authority_end);

  // The last "@" counts: "a@b@host" leaves "host".
  const size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  // A bracketed IPv6 literal keeps its colons.
  const size_t bracket = host.size() > 0 && host[0] == '[' ? host.find(']') : std::string_view::npos;
  // Searching from the "]" skips the colons inside the literal: "[::1]:81" gives host "[::1]",
  // brackets kept, and port "81".
  const size_t colon = host.find(':', bracket == std::string_view::npos ? 0 : bracket);
  if (colon != std::string_view::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  if (host.empty()) return;

  uint32_t port_value = secure ? 443 : 80;
  if (colon != std::string_view::npos) {
    // A colon with nothing after it is refused, and five digits at most keep the sum within 32
    // bits before the range check.
    if (port.empty() || port.size() > 5) return;
    port_value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return;
      port_value = port_value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (port_value == 0 || port_value > 65535) return;
  }

  // Cut first, so that a "?" inside the fragment does not start a query.
  const size_t fragment = rest.find('#');
  if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
  const size_t question = rest.find('?');
  std::string_view path = rest.substr(0, question);
  std::string_view query = question == std::string_view::npos ? std::string_view() : rest.substr(question);

  valid_ = true;
  secure_ = secure;
  host_.assign(host);
  port_ = static_cast<uint16_t>(port_value);
  path_.assign(path.empty() ? std::string_view("/") : path);
  query_.assign(query);
}

}  // namespace talk_base
