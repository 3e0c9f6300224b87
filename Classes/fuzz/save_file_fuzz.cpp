// Fuzzes the save-file reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/JsonReadAndWrite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  JsonReadAndWrite::parse(text);
  return 0;
}
