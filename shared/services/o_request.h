// A web request: what to fetch, how long the body stays fresh, and who is
// answered.
#ifndef SHARED_SERVICES_O_REQUEST_H_
#define SHARED_SERVICES_O_REQUEST_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "shared/services/progress_update.h"

namespace ravlen {

class OResponse;

struct ORequest {
  // Seconds a fetched body stays fresh unless a request says otherwise.
  static constexpr uint64_t kDefaultTtl = 86400;

  // Every text empty, both flags false, ttl one day, id 0, no callbacks.
  ORequest() = default;
  ORequest(std::string url, std::function<void(OResponse*)> callback, std::string tag,
           bool callerFlag, uint64_t ttl, bool immediate);
  // A full copy: every field, the callbacks and the form fields included.
  explicit ORequest(const ORequest* other);

  // The URL, then "?" and the query when there is one: the request's key in
  // the caches and the transfer tables.
  std::string getHashedUrl() const;

  std::string url;
  std::string query;
  std::string cacheKey;  // empty: the disk cache uses the hashed URL
  std::string tag;
  bool immediate = false;
  bool callerFlag = false;
  // Seconds to stay fresh; the absolute expiry (seconds since 1970) once
  // the request waits for a transfer.
  uint64_t ttl = kDefaultTtl;
  int32_t id = 0;
  // The longest the whole transfer may take, in seconds (0: 60 s), and the largest body
  // accepted, in bytes (0: 32 MB).
  int timeoutSeconds = 0;
  size_t maxBodyBytes = 0;
  std::map<std::string, std::string> postParams;
  std::function<void(OResponse*)> callback;
  std::function<void(ProgressUpdate*)> progressCallback;
  std::function<void(OResponse*)> uploadCallback;
  // The URL (with the query) as the caller submitted it, before its
  // placeholders were filled: the only form log lines carry.
  std::string logUrl;

  // The hashed URL with its placeholders filled: what the transfer fetches, never a key of a
  // cache or a table, never logged. Empty: the URL.
  std::string fetchUrl;

  // logUrl, or the hashed URL when it is not set.
  std::string getLogUrl() const;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_O_REQUEST_H_
