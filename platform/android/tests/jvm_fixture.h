// Fixture of the JVM tests: the started JVM, a fresh script, and no JNI fault per test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/android/log/PlatformLog.h"
#include "platform/android/testing/JavaStandIn.h"
#include "platform/android/testing/Jvm.h"

namespace fenn::android::testing {

class JvmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Jvm::start());
    JavaStandIn::reset();
    PlatformLog::clear();
    outputStart_ = Jvm::outputSize();
  }
  void TearDown() override {
    EXPECT_TRUE(JavaStandIn::awaitReplies());
    EXPECT_THAT(JavaStandIn::replyErrors(), ::testing::IsEmpty());
    EXPECT_THAT(Jvm::jniFaultsSince(outputStart_), ::testing::IsEmpty());
  }

  size_t outputStart_ = 0;
};

}  // namespace fenn::android::testing
