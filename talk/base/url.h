// Parts of an http or https URL: host, port, path and query.
#ifndef TALK_BASE_URL_H_
#define TALK_BASE_URL_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace talk_base {

// Only URLs whose scheme is "http" or "https" (any letter case) are parsed;
// any other text gives an invalid URL with an empty host. The host is read
// as RFC 3986 reads the authority: it ends at the first "/", "?", "#" or
// "\", user information up to the last "@" is not part of it, and the port
// after ":" is dropped from it. The host keeps its letter case.
class Url {
 public:
  explicit Url(std::string_view url);

  // True for an http or https URL with a non-empty host and a valid port.
  bool valid() const { return valid_; }
  bool secure() const { return secure_; }
  // Empty when the URL is not valid.
  const std::string& host() const { return host_; }
  // The given port, else 443 for https and 80 for http; 0 when not valid.
  uint16_t port() const { return port_; }
  // The path from its "/" ("/" when absent), without query or fragment.
  const std::string& path() const { return path_; }
  // The query with its "?", or empty.
  const std::string& query() const { return query_; }
  // path() followed by query().
  std::string full_path() const { return path_ + query_; }

 private:
  bool valid_ = false;
  bool secure_ = false;
  std::string host_;
  uint16_t port_ = 0;
  std::string path_;
  std::string query_;
};

}  // namespace talk_base

#endif  // TALK_BASE_URL_H_
