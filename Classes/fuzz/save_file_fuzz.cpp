// Fuzzes the save-file reader, and plays every saved table it accepts from
// the launch for a bounded time: an accepted table must resume and play on
// without a crash. Classes/fuzz/corpus/save_file_fuzz holds two saved games to start from.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "Classes/AppController.h"
#include "Classes/JsonReadAndWrite.h"
#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"

namespace {

// Two rounds take a few hundred one-second ticks.
constexpr int kMaxTicks = 1500;

vistrel::testing::ScopedEngine& Engine() {
  static auto* engine = new vistrel::testing::ScopedEngine();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<Tarsu_Jabber::TableInfoStruct> table = JsonReadAndWrite::parse(text);
  if (!table || table->tablestate.empty()) return 0;

  vistrel::testing::ScopedEngine& engine = Engine();
  std::ofstream(JsonReadAndWrite::getFilePath(), std::ios::binary) << text;
  {
    AppController controller;
    controller.applicationDidFinishLaunching();
    for (int n = 0; controller.getCurrentGame() && n < kMaxTicks; ++n) {
      engine.clock().AdvanceTimeSeconds(1);
      vistrel::Director::getInstance()->mainLoop();
    }
  }
  JsonReadAndWrite::getInstance()->clearData();
  vistrel::Director::destroyInstance();
  return 0;
}
