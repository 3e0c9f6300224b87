// The foundation tests' fake application controller: what it was asked, and on which thread.
#ifndef SHARED_FOUNDATION_TESTS_FAKES_FAKE_APP_CONTROLLER_H_
#define SHARED_FOUNDATION_TESTS_FAKES_FAKE_APP_CONTROLLER_H_

#include <string>
#include <thread>
#include <vector>

namespace foundation_fakes {

// One launch from a push as the controller received it.
struct PushLaunch {
  std::vector<std::string> texts;
  std::thread::id thread;
};

// Every onLaunchedFromPush so far, of any controller. Main thread only.
std::vector<PushLaunch>& pushLaunches();

}  // namespace foundation_fakes

#endif  // SHARED_FOUNDATION_TESTS_FAKES_FAKE_APP_CONTROLLER_H_
