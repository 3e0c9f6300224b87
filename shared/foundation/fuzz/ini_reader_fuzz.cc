// Fuzzes the ini reader's grammar and the letter cipher's round trip.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "shared/foundation/ini_reader.h"
#include "shared/foundation/log.h"

namespace {

const std::string& FuzzFile() {
  // The initializer runs once per process, so the mask is set before the first reader is made; the
  // process id keeps parallel runs off each other's file.
  static const std::string path = [] {
    ravlen::Log::getInstance()->setLogMask(0);  // keep the not-captured lines quiet
    return "/tmp/ini_reader_fuzz." + std::to_string(getpid()) + ".ini";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(FuzzFile(), std::ios::binary | std::ios::trunc);
    out << text;
  }
  ravlen::IniReader reader(FuzzFile());
  reader.read_ini_file("=");
  reader.read_encrypted_file("QMX", "=");
  reader.get_value("android", "flurry_key", "");
  unlink(FuzzFile().c_str());

  // Takes up to four leading bytes as the key, so empty input tries an empty key. A mismatch
  // aborts, which the fuzzer records as a crash.
  std::string key = text.substr(0, 4);
  if (reader.decrypyt_data(reader.encrypt_data(text, key), key) != text) std::abort();
  return 0;
}
