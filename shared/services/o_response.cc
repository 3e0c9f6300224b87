// The answer to a web request.
#include "shared/services/o_response.h"

#include <utility>

namespace ravlen {

// Builds answers and duplicates them without copying the body.
OResponse::OResponse(std::string url, std::shared_ptr<std::vector<char>> data, int64_t code,
                     bool error, int32_t id, MEDIUM medium, std::string tag, bool callerFlag)
    : url(std::move(url)),
      data(std::move(data)),
      code(code),
      error(error),
      tag(std::move(tag)),
      callerFlag(callerFlag),
      id(id),
      medium(medium) {}

// Copying is deleted, so the fields are assigned one by one. A field added to the class must be
// added here too, or clones carry its default.
std::unique_ptr<OResponse> OResponse::clone() const {
  auto copy = std::make_unique<OResponse>();
  copy->byteCount = byteCount;
  copy->url = url;
  copy->query = query;
  copy->data = data;
  copy->code = code;
  copy->error = error;
  copy->tag = tag;
  copy->callerFlag = callerFlag;
  copy->id = id;
  copy->localPath = localPath;
  copy->body = body;
  copy->errorMessage = errorMessage;
  // Only the pointer is copied, so no clone keeps the request alive.
  copy->request = request;
  copy->medium = medium;
  return copy;
}

}  // namespace ravlen
