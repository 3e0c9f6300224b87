// The logger: mask, message-only form, the cut, priorities and the day file.
#include <cstdlib>
#include <ctime>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/android/log/PlatformLog.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/log.h"
#include "shared/foundation/tests/file_helpers.h"

namespace ravlen {
namespace {

using fenn::android::PlatformLog;
using ravlen::testing::ReadFile;

// 2024-03-05 23:59:59 UTC.
constexpr int64_t kLateOnMarch5 = 1709683199LL * talk_base::kNumMicrosecsPerSec;

// Checks the logger through its two outputs, the platform log and a text file under the writable
// path. A message must first pass the level mask; it then goes to the platform log, and to the
// file if it is an error or if file writing is on, with one level kept out even then. The logger
// is a singleton, so the fixture destroys it around each test to get back the initial mask and
// file settings. Dates come from the engine's virtual clock, which starts one second before
// midnight.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);  // the dates below are UTC dates
    tzset();
    Log::Destruct();  // every test starts from the initial values
    PlatformLog::setEcho(false);
    PlatformLog::clear();
    engine_.clock().SetWallClockMicros(kLateOnMarch5);
  }
  void TearDown() override {
    Log::Destruct();
    PlatformLog::setEcho(true);
  }

  // Gives the default path for a date, such as "2024-03-05.log.txt" under the writable path.
  std::string DayFile(const char* date) { return engine_.writablePath() + date + ".log.txt"; }

  vistrel::testing::ScopedEngine engine_;
};

TEST_F(LogTest, InitialMaskPassesOnlyLevelOne) {
  Log* log = Log::getInstance();
  EXPECT_EQ(log->getLogMask(), 1u);
  log->writeLog(Log::LOG_LEVEL_TRACE, "Tag", "dropped %d", 4);
  EXPECT_TRUE(PlatformLog::entries().empty());
  // A masked message does not even create the day file.
  EXPECT_FALSE(vistrel::FileUtils::getInstance()->isFileExist(DayFile("2024-03-05")));

  log->writeLog(Log::LOG_LEVEL_ERROR, "Tag", "kept %d %s", 1, "line");
  auto entries = PlatformLog::entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].priority, 6);
  EXPECT_EQ(entries[0].tag, "Tag");
  // The line feed is added by the logger, not by the caller.
  EXPECT_EQ(entries[0].text, "kept 1 line\n");
  // The file line is the bare message: no time stamp, tag or level.
  EXPECT_EQ(ReadFile(DayFile("2024-03-05")), "kept 1 line\n");
}

TEST_F(LogTest, MessageOnlyFormIsNeverAFormat) {
  Log* log = Log::getInstance();
  // Both bits are set, 1 | 4 = 5, since the initial mask would drop the trace line.
  log->setLogMask(Log::LOG_LEVEL_ERROR | Log::LOG_LEVEL_TRACE);
  log->writeLog(Log::LOG_LEVEL_TRACE, "SPLASH SCREEN CALLED");
  // Outside text with conversions: "%n" would write through a bad pointer if
  // it were formatted.
  const std::string outside = "100% sure %s %n %d";
  log->writeLog(Log::LOG_LEVEL_ERROR, outside.c_str());

  auto entries = PlatformLog::entries();
  ASSERT_EQ(entries.size(), 2u);
  // Without a tag argument the logger uses a single tab as the tag.
  EXPECT_EQ(entries[0].tag, "\t");
  EXPECT_EQ(entries[0].text, "SPLASH SCREEN CALLED\n");
  EXPECT_EQ(entries[0].priority, 3);
  EXPECT_EQ(entries[1].tag, "\t");
  EXPECT_EQ(entries[1].text, outside + "\n");
  // The trace line is missing here because file writing is off and only the error level gets into
  // the file without it.
  EXPECT_EQ(ReadFile(DayFile("2024-03-05")), outside + "\n");
}

TEST_F(LogTest, LongOutputIsCutAndLosesItsLineFeed) {
  Log* log = Log::getInstance();
  struct Case {
    size_t length;
    std::string expected_line;
  };
  // The line feed is added before the cut. A text of kMaxLineLength fills the line and loses its
  // feed, one character less leaves room for exactly the feed, and 70000 characters shrink to
  // kMaxLineLength without one.
  const Case cases[] = {
      {70000, std::string(Log::kMaxLineLength, 'x')},
      {Log::kMaxLineLength, std::string(Log::kMaxLineLength, 'x')},
      {Log::kMaxLineLength - 1, std::string(Log::kMaxLineLength - 1, 'x') + "\n"},
      {0, "\n"},
  };
  for (const Case& c : cases) {
    PlatformLog::clear();
    std::string text(c.length, 'x');
    log->writeLog(Log::LOG_LEVEL_ERROR, "Cut", "%s", text.c_str());
    // The same text without a format must be cut at the same place, so each case expects two equal
    // entries.
    log->writeLog(Log::LOG_LEVEL_ERROR, text.c_str());  // message-only form
    auto entries = PlatformLog::entries();
    ASSERT_EQ(entries.size(), 2u) << c.length;
    EXPECT_EQ(entries[0].text, c.expected_line) << c.length;
    EXPECT_EQ(entries[1].text, c.length == 0 ? "\n" : c.expected_line) << c.length;
  }
  PlatformLog::clear();
  log->writeLog(Log::LOG_LEVEL_ERROR, "Empty", std::string());
  // The cast gives the null a const char* type, so the call is to the format overload. The empty
  // string above still logs a bare line feed.
  log->writeLog(Log::LOG_LEVEL_ERROR, "Null", static_cast<const char*>(nullptr));
  auto entries = PlatformLog::entries();
  ASSERT_EQ(entries.size(), 1u);  // a null format writes nothing
  EXPECT_EQ(entries[0].text, "\n");
}

TEST_F(LogTest, PrioritiesAndFileWriteByLevel) {
  Log* log = Log::getInstance();
  log->setLogMask(0xffffffffu);
  // An empty name keeps the day file in use; only the switch changes.
  log->setFileWrite(true, "");
  struct Case {
    unsigned level;
    int priority;
    bool in_file;
  };
  // Android priorities run from 3 for debug to 6 for error. Level 32 reaches the platform log but
  // not the file, even with file writing on. Level 3 combines bits 1 and 2 and is treated as an
  // error, with priority 6.
  const Case cases[] = {
      {1, 6, true}, {2, 5, true}, {4, 3, true}, {8, 4, true},
      {16, 4, true}, {32, 3, false}, {3, 6, true},
  };
  std::string expected_file;
  for (const Case& c : cases) {
    PlatformLog::clear();
    log->writeLog(static_cast<Log::LOGLEVEL>(c.level), "Level", "level %u", c.level);
    auto entries = PlatformLog::entries();
    ASSERT_EQ(entries.size(), 1u) << c.level;
    EXPECT_EQ(entries[0].priority, c.priority) << c.level;
    // Lines are appended in the order written, so the file should hold levels 1, 2, 4, 8, 16 and
    // 3.
    if (c.in_file) expected_file += "level " + std::to_string(c.level) + "\n";
  }
  EXPECT_EQ(ReadFile(DayFile("2024-03-05")), expected_file);

  // Without file write only level 1 reaches the file.
  log->setFileWrite(false, "");
  // The mask still passes this level, so it is the file switch alone that keeps the line out.
  log->writeLog(Log::LOG_LEVEL_TRACE, "Level", "not in the file");
  EXPECT_EQ(ReadFile(DayFile("2024-03-05")), expected_file);
}

TEST_F(LogTest, DayFilesFollowTheVirtualClock) {
  Log* log = Log::getInstance();
  EXPECT_EQ(Log::getTimeStamp(), "2024-03-05 23:59:59");
  EXPECT_EQ(log->getLogFileName(), DayFile("2024-03-05"));
  log->writeLog(Log::LOG_LEVEL_ERROR, "Day", "before midnight");
  // One second moves the clock into the next day. The same logger object must then write to a new
  // file, so the name cannot be fixed when the logger is created.
  engine_.clock().AdvanceTimeSeconds(1);
  EXPECT_EQ(Log::getTimeStamp(), "2024-03-06 00:00:00");
  EXPECT_EQ(log->getLogFileName(), DayFile("2024-03-06"));
  log->writeLog(Log::LOG_LEVEL_ERROR, "Day", "after midnight");

  EXPECT_EQ(ReadFile(DayFile("2024-03-05")), "before midnight\n");
  EXPECT_EQ(ReadFile(DayFile("2024-03-06")), "after midnight\n");

  // A set file name replaces the day name as it is.
  log->setFileWrite(false, "custom.txt");
  // A set name is still placed under the writable path and gets no date or suffix.
  EXPECT_EQ(log->getLogFileName(), engine_.writablePath() + "custom.txt");
  log->writeLog(Log::LOG_LEVEL_ERROR, "Day", "named");
  EXPECT_EQ(ReadFile(engine_.writablePath() + "custom.txt"), "named\n");
  // Clearing the name brings back the name of the current day.
  log->setFileWrite(false, "");
  EXPECT_EQ(log->getLogFileName(), DayFile("2024-03-06"));
}

TEST_F(LogTest, UnopenableFileCostsOnlyTheFileLine) {
  Log* log = Log::getInstance();
  // The directories do not exist and the logger does not create them, so opening the file fails.
  log->setFileWrite(false, "missing/dir/log.txt");
  log->writeLog(Log::LOG_LEVEL_ERROR, "Tag", "still logged");
  auto entries = PlatformLog::entries();
  // The message comes first and the report of the failed opening second, so the caller's line is
  // not lost. That report carries no line feed.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "still logged\n");
  EXPECT_EQ(entries[1].priority, 6);
  EXPECT_EQ(entries[1].tag, "File Error");
  EXPECT_EQ(entries[1].text,
            "Can't Open " + engine_.writablePath() + "missing/dir/log.txt Log File");
}

TEST_F(LogTest, LinesFromSeveralThreadsStayWhole) {
  constexpr int kThreads = 4;
  constexpr int kLines = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        // SetUp destroyed the logger, so the first getInstance may come from several threads at
        // once. Each line is unique by thread and number, which lets the set below count them.
        Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, "Thread", "thread %d line %d", t, i);
        // Masked calls run in between, so dropping and writing overlap across the threads.
        Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, "Thread", "dropped %d", i);
      }
    });
  }
  // All threads must finish before the file is read, or lines could still be on their way.
  for (std::thread& thread : threads) thread.join();

  std::istringstream file(ReadFile(DayFile("2024-03-05")));
  std::set<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.insert(line);
  // 4 threads * 100 lines = 400 distinct lines; a lost line would lower the count.
  EXPECT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  EXPECT_EQ(lines.count("thread 3 line 99"), 1u);
  // The same 400 in the platform log shows that none of the trace lines got through.
  EXPECT_EQ(PlatformLog::entries().size(), static_cast<size_t>(kThreads * kLines));
}

}  // namespace
}  // namespace ravlen
