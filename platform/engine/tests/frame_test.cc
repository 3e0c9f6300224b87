// Frame order of the director.
#include <gtest/gtest.h>

#include "platform/engine/vistrel.h"
#include "platform/engine/testing/engine_test_support.h"

namespace vistrel {
namespace {

TEST(FrameTest, Builds) {
  testing::ScopedEngine engine;
  EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(1280, 720));
}

}  // namespace
}  // namespace vistrel
