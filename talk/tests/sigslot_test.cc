#include "talk/base/sigslot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

template <class Policy>
struct Receiver : public sigslot::has_slots<Policy> {
  std::vector<std::string> got;
  void OnText(const std::string& text) { got.push_back(text); }
  void OnPair(int a, const std::string& b) { got.push_back(std::to_string(a) + b); }
  void OnNone() { got.push_back("none"); }
};

struct Derived : public Receiver<sigslot::single_threaded> {};

template <class Policy>
class SigslotTest : public ::testing::Test {};
using Policies = ::testing::Types<sigslot::single_threaded, sigslot::multi_threaded_local,
                                  sigslot::multi_threaded_global>;
TYPED_TEST_SUITE(SigslotTest, Policies);

TYPED_TEST(SigslotTest, EmitsToEveryConnectedSlotInOrder) {
  sigslot::signal1<const std::string&, TypeParam> sig;
  Receiver<TypeParam> a, b;
  sig.connect(&a, &Receiver<TypeParam>::OnText);
  sig.connect(&b, &Receiver<TypeParam>::OnText);
  sig("hi");
  EXPECT_EQ(a.got, std::vector<std::string>{"hi"});
  EXPECT_EQ(b.got, std::vector<std::string>{"hi"});
}

TYPED_TEST(SigslotTest, DestroyedReceiverDisconnectsItself) {
  sigslot::signal2<int, const std::string&, TypeParam> sig;
  {
    Receiver<TypeParam> r;
    sig.connect(&r, &Receiver<TypeParam>::OnPair);
    sig(1, "x");
    EXPECT_EQ(r.got.size(), 1u);
  }
  EXPECT_TRUE(sig.is_empty());
  sig(2, "y");  // must not touch the destroyed receiver
}

TYPED_TEST(SigslotTest, DestroyedSignalDisconnectsItself) {
  Receiver<TypeParam> r;
  {
    sigslot::signal0<TypeParam> sig;
    sig.connect(&r, &Receiver<TypeParam>::OnNone);
  }
  // The receiver's destructor must not reach the destroyed signal.
}

TEST(Sigslot, DisconnectStopsDelivery) {
  sigslot::signal0<sigslot::single_threaded> sig;
  Receiver<sigslot::single_threaded> r;
  sig.connect(&r, &Receiver<sigslot::single_threaded>::OnNone);
  sig.disconnect(&r);
  sig();
  EXPECT_TRUE(r.got.empty());
}

TEST(Sigslot, BaseClassMethodOnDerivedObject) {
  sigslot::signal0<sigslot::single_threaded> sig;
  Derived d;
  sig.connect(&d, &Derived::OnNone);
  sig();
  EXPECT_EQ(d.got.size(), 1u);
}

struct SelfDeleter : public sigslot::has_slots<> {
  std::unique_ptr<SelfDeleter>* owner = nullptr;
  void Fire() { owner->reset(); }
};

TEST(Sigslot, SlotMayDestroyAnotherConnectedObjectDuringEmit) {
  sigslot::signal0<> sig;
  auto first = std::make_unique<SelfDeleter>();
  std::unique_ptr<SelfDeleter> second = std::make_unique<SelfDeleter>();
  first->owner = &second;
  second->owner = &second;
  sig.connect(first.get(), &SelfDeleter::Fire);
  sig.connect(second.get(), &SelfDeleter::Fire);
  sig();  // first destroys second; second must not be called
  EXPECT_EQ(second, nullptr);
}

TEST(Sigslot, CopiedSignalKeepsConnections) {
  sigslot::signal1<const std::string&> sig;
  Receiver<sigslot::multi_threaded_local> r;
  sig.connect(&r, &Receiver<sigslot::multi_threaded_local>::OnText);
  auto copy = std::make_unique<sigslot::signal1<const std::string&>>(sig);
  (*copy)("c");
  copy.reset();
  sig("s");
  EXPECT_EQ(r.got, (std::vector<std::string>{"c", "s"}));
}

// Counts its calls; safe to call from any thread.
struct AtomicCounter : public sigslot::has_slots<> {
  std::atomic<int> calls{0};
  void On() { ++calls; }
};

// Emitting on one thread while another connects and disconnects: the
// ThreadSanitizer run shows any unguarded access to the connections. The
// receivers outlive the emitter, which may still be calling one of them.
TEST(Sigslot, EmitRacesWithDisconnectOnAnotherThread) {
  sigslot::signal0<> sig;
  AtomicCounter steady;
  sig.connect(&steady, &AtomicCounter::On);
  std::vector<std::unique_ptr<AtomicCounter>> passing;
  for (int i = 0; i < 2000; ++i) passing.push_back(std::make_unique<AtomicCounter>());
  std::atomic<bool> done{false};
  std::thread emitter([&] {
    while (!done) sig();
  });
  while (steady.calls.load() == 0) std::this_thread::yield();
  for (auto& receiver : passing) {
    sig.connect(receiver.get(), &AtomicCounter::On);
    sig.disconnect(receiver.get());
  }
  done = true;
  emitter.join();
  EXPECT_GT(steady.calls.load(), 0);
}

}  // namespace
