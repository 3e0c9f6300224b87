// A web request.
#include "shared/services/o_request.h"

#include <utility>

namespace ravlen {

// Builds and copies web requests, and composes the text that identifies each one.
ORequest::ORequest(std::string url, std::function<void(OResponse*)> callback, std::string tag,
                   bool callerFlag, uint64_t ttl, bool immediate)
    : url(std::move(url)),
      tag(std::move(tag)),
      immediate(immediate),
      callerFlag(callerFlag),
      ttl(ttl),
      callback(std::move(callback)) {}

ORequest::ORequest(const ORequest* other) : ORequest() {
  // Null leaves the defaults set by the delegated constructor.
  if (other != nullptr) *this = *other;
}

// A url "u" with query "x=1" gives "u?x=1".
std::string ORequest::getHashedUrl() const { return query.empty() ? url : url + "?" + query; }

std::string ORequest::getLogUrl() const { return logUrl.empty() ? getHashedUrl() : logUrl; }

}  // namespace ravlen
