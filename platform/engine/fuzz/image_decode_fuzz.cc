// Fuzzes the picture decoder with any bytes.
#include <cstdint>

#include "platform/engine/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vistrel::Image image;
  if (image.initWithImageData(data, static_cast<ssize_t>(size))) {
    // Touch every decoded byte, so a short buffer shows under ASan.
    unsigned sum = 0;
    for (ssize_t i = 0; i < image.getDataLen(); ++i) sum += image.getData()[i];
    if (image.getDataLen() != static_cast<ssize_t>(image.getWidth()) * image.getHeight() * 4) __builtin_trap();
    (void)sum;
  }
  return 0;
}
