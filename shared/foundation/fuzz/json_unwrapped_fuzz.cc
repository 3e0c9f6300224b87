// Parses any bytes with RapidJSON included directly, without the exemption
// that shared/foundation/json_library.h gives its stack. The fuzz stage runs
// it on one number, which reaches the stack's null-offset report: the run
// must end there, or undefined behaviour could not fail the stage.
#include <cstddef>
#include <cstdint>

#include "rapidjson/document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rapidjson::Document document;
  document.Parse(reinterpret_cast<const char*>(data), size);
  return 0;
}
