#include "talk/base/criticalsection.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace talk_base {
namespace {

TEST(CriticalSection, RecursiveAndExclusive) {
  CriticalSection cs;
  {
    CritScope outer(&cs);
    CritScope inner(&cs);  // the holder may enter again
    bool other_entered = true;
    std::thread([&] { other_entered = cs.TryEnter(); }).join();
    EXPECT_FALSE(other_entered);
  }
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        CritScope lock(&cs);
        ++counter;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(counter, 40000);
  EXPECT_TRUE(cs.TryEnter());
  cs.Leave();
}

}  // namespace
}  // namespace talk_base
