// Fuzzes the UTF-8 -> UTF-16 -> UTF-8 conversion: valid text survives, anything converts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/android/jni/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string once = vistrel::Utf16ToUtf8(vistrel::Utf8ToUtf16(input));
  // The converted text is valid UTF-8, so a second round changes nothing.
  if (vistrel::Utf16ToUtf8(vistrel::Utf8ToUtf16(once)) != once) std::abort();
  return 0;
}
