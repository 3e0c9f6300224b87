// The platform log stand-in keeps entries with their priority and tag.
#include "platform/android/log/PlatformLog.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace fenn::android {
namespace {

class PlatformLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformLog::setEcho(false);
    PlatformLog::clear();
  }
  void TearDown() override { PlatformLog::setEcho(true); }
};

TEST_F(PlatformLogTest, KeepsPriorityTagAndFormattedText) {
  __android_log_print(ANDROID_LOG_ERROR, "Jabber", "code %d: %s", 409, "conflict");
  __android_log_write(ANDROID_LOG_DEBUG, "\t", "SPLASH SCREEN CALLED\n");
  __android_log_print(ANDROID_LOG_WARN, "W", "%s", "100% sure");
  const std::vector<LogEntry> entries = PlatformLog::entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].priority, 6);
  EXPECT_EQ(entries[0].tag, "Jabber");
  EXPECT_EQ(entries[0].text, "code 409: conflict");
  EXPECT_EQ(entries[1].priority, 3);
  EXPECT_EQ(entries[1].tag, "\t");
  EXPECT_EQ(entries[1].text, "SPLASH SCREEN CALLED\n");
  EXPECT_EQ(entries[2].priority, 5);
  EXPECT_EQ(entries[2].text, "100% sure");
}

TEST_F(PlatformLogTest, TheEchoShowsOnlyThePrioritiesAskedForAndEveryEntryIsKept) {
  PlatformLog::setEcho(true);
  PlatformLog::setEchoPriority(ANDROID_LOG_WARN);
  ::testing::internal::CaptureStderr();
  __android_log_write(ANDROID_LOG_DEBUG, "T", "debug");
  __android_log_write(ANDROID_LOG_INFO, "T", "info");
  __android_log_write(ANDROID_LOG_WARN, "T", "warning");
  __android_log_write(ANDROID_LOG_ERROR, "T", "error");
  PlatformLog::setEchoPriority(ANDROID_LOG_VERBOSE);
  __android_log_write(ANDROID_LOG_DEBUG, "T", "all again");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "W/T: warning\nE/T: error\nD/T: all again\n");
  EXPECT_EQ(PlatformLog::entries().size(), 5u);
}

TEST_F(PlatformLogTest, NullTagAndTextCountAsEmptyAndTagsFilter) {
  __android_log_write(ANDROID_LOG_INFO, nullptr, nullptr);
  __android_log_write(ANDROID_LOG_INFO, "A", "one");
  __android_log_write(ANDROID_LOG_INFO, "B", "two");
  ASSERT_EQ(PlatformLog::entries().size(), 3u);
  EXPECT_EQ(PlatformLog::entries()[0].tag, "");
  EXPECT_EQ(PlatformLog::entries()[0].text, "");
  const std::vector<LogEntry> a = PlatformLog::entriesWithTag("A");
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].text, "one");
  PlatformLog::clear();
  EXPECT_TRUE(PlatformLog::entries().empty());
}

TEST_F(PlatformLogTest, LongTextIsKeptWhole) {
  const std::string text(70000, 'x');
  __android_log_print(ANDROID_LOG_ERROR, "T", "%s", text.c_str());
  ASSERT_EQ(PlatformLog::entries().size(), 1u);
  EXPECT_EQ(PlatformLog::entries()[0].text, text);
}

TEST_F(PlatformLogTest, ThreadsLogAtTheSameTime) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 250; ++i) __android_log_print(ANDROID_LOG_INFO, "T", "%d:%d", t, i);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(PlatformLog::entriesWithTag("T").size(), 1000u);
}

}  // namespace
}  // namespace fenn::android
