// The answer to a web request: the bytes, where they came from, and whom it
// answers.
#ifndef SHARED_SERVICES_O_RESPONSE_H_
#define SHARED_SERVICES_O_RESPONSE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ravlen {

struct ORequest;

class OResponse {
 public:
  enum MEDIUM { MEDIUM_MEMORY = 1, MEDIUM_DISK = 2, MEDIUM_NETWORK = 3 };

  OResponse() = default;
  OResponse(std::string url, std::shared_ptr<std::vector<char>> data, int64_t code, bool error,
            int32_t id, MEDIUM medium, std::string tag, bool callerFlag);
  OResponse(const OResponse&) = delete;
  OResponse& operator=(const OResponse&) = delete;

  // A copy that shares the bytes.
  std::unique_ptr<OResponse> clone() const;

  double byteCount = 0;
  std::string url;
  std::string query;
  // Null when there are no bytes. One body is shared by every answer made from it and by the
  // memory cache: read it, never change it.
  std::shared_ptr<std::vector<char>> data;
  int64_t code = 0;
  bool error = false;
  std::string tag;
  bool callerFlag = false;
  int32_t id = 0;
  std::string localPath;
  std::string body;  // not filled: the bytes are in data only
  std::string errorMessage;
  ORequest* request = nullptr;  // the request answered; not owned
  MEDIUM medium = MEDIUM_NETWORK;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_O_RESPONSE_H_
