// Test access to the fake application controller: what the table model
// asked of it, and the animations it was handed.
#ifndef CLASSES_TESTS_FAKES_FAKEAPPCONTROLLER_H_
#define CLASSES_TESTS_FAKES_FAKEAPPCONTROLLER_H_

#include <memory>
#include <string>
#include <vector>

#include "Classes/TarsuAnimations.h"

namespace fakes {

struct AppControllerLog {
  // Own seat index that the model reads.
  int mySeatIndex = 1;
  // When false, animations are deleted as they arrive (benchmarks).
  bool keepAnimations = true;
  // Each request as "SendCardThrow 40", "leaveTable", "syncTarsutable",
  // "dologout".
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<TarsuAnimations>> animations;
  size_t animationCount = 0;

  // Animation codes in the order they arrived.
  std::vector<int> animationCodes() const;
  // Back to the state of a fresh controller.
  void reset();
};

// The fake controller's log; AppController::getDelegate() is always there.
AppControllerLog& appController();

}  // namespace fakes

#endif  // CLASSES_TESTS_FAKES_FAKEAPPCONTROLLER_H_
