// The logger's Java entry points and the Java calls of the foundation, in a real JVM.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/android/testing/JavaStandIn.h"
#include "platform/android/tests/jvm_fixture.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/log.h"
#include "shared/foundation/mail_sender_andr.h"
#include "shared/foundation/tests/file_helpers.h"

namespace ravlen {
namespace {

using fenn::android::testing::JavaStandIn;
using ravlen::testing::ReadFile;

// Calls the logger's entry points the way Java does, and reads back the calls that native code
// makes into Java. deliver() enters from the Java side, and callsOf() lists what went out. The
// logger is rebuilt and the clock set for each test, so file names and time stamps are fixed
// texts. Marking a Java method as missing shows that the native work around it still goes on.
const char kOLog[] = "com/ravlen/DeviceHelper/OLog";

class FoundationJvmTest : public fenn::android::testing::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    setenv("TZ", "UTC", 1);  // the dates below are UTC dates
    // Changing TZ alone need not reach the C library's zone data; tzset() makes it read the
    // variable again.
    tzset();
    Log::Destruct();
    // 2024-03-05 10:20:30 UTC.
    engine_.clock().SetWallClockMicros(1709634030LL * talk_base::kNumMicrosecsPerSec);
  }
  // The logger can call Java, so it is destroyed before the base class takes its part down.
  void TearDown() override {
    Log::Destruct();
    JvmTest::TearDown();
  }

  vistrel::testing::ScopedEngine engine_;
};

TEST_F(FoundationJvmTest, JavaLoggerAsksForFileNameAndTimeStamp) {
  auto name = JavaStandIn::deliver(std::string(kOLog) + ".getLogFileName", "[]");
  ASSERT_TRUE(name.ok) << name.error;
  EXPECT_EQ(name.result, engine_.writablePath() + "2024-03-05.log.txt");
  EXPECT_EQ(name.result, Log::getInstance()->getLogFileName());

  // This entry point is also tried from a Java thread instead of the test's own.
  auto stamp = JavaStandIn::deliverOnJavaThread(std::string(kOLog) + ".getTimeStamp", "[]");
  ASSERT_TRUE(stamp.ok) << stamp.error;
  EXPECT_EQ(stamp.result, "2024-03-05 10:20:30");

  // The entry point answers the path writeToFile uses at that moment.
  Log::getInstance()->setFileWrite(false, "named.txt");
  name = JavaStandIn::deliver(std::string(kOLog) + ".getLogFileName", "[]");
  EXPECT_EQ(name.result, engine_.writablePath() + "named.txt");
}

TEST_F(FoundationJvmTest, EntryPointsCreateTheMissingLogger) {
  Log::Destruct();
  auto name = JavaStandIn::deliver(std::string(kOLog) + ".getLogFileName", "[]");
  ASSERT_TRUE(name.ok) << name.error;
  EXPECT_EQ(name.result, engine_.writablePath() + "2024-03-05.log.txt");
  // Reads the pointer itself, because getInstance() would create the logger and prove nothing.
  EXPECT_NE(Log::m_logger.load(), nullptr);
}

TEST_F(FoundationJvmTest, SetFileWriteTellsTheJavaLogger) {
  // Whether a level-4 line reaches the day file shows the native flag.
  Log* log = Log::getInstance();
  // The trace level has to be in the mask, or the line would be dropped there whatever the file
  // flag says.
  log->setLogMask(Log::LOG_LEVEL_ERROR | Log::LOG_LEVEL_TRACE);
  // Each call needs a text of its own, since the file keeps earlier lines and an old match would
  // look like a new one.
  auto traceReachesTheFile = [log](const std::string& text) {
    log->writeLog(Log::LOG_LEVEL_TRACE, "Trace", "%s", text.c_str());
    return ReadFile(log->getLogFileName()).find(text + "\n") != std::string::npos;
  };

  log->setFileWrite(true, "");
  // Makes the Java call alone, so Java now has false while the native flag is still true from the
  // call before.
  setFileWriteJNI(false);
  auto calls = JavaStandIn::callsOf(std::string(kOLog) + ".setFileWrite");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, std::vector<std::string>{"true"});
  EXPECT_EQ(calls[1].args, std::vector<std::string>{"false"});
  EXPECT_TRUE(traceReachesTheFile("after the Java-only call"));  // the native flag stays on

  // Without the Java method the flag still changes on the native side.
  JavaStandIn::setMissing(std::string(kOLog) + ".setFileWrite");
  log->setFileWrite(false, "");
  // Still the two earlier calls: the missing method is skipped and not recorded.
  EXPECT_EQ(JavaStandIn::callsOf(std::string(kOLog) + ".setFileWrite").size(), 2u);
  EXPECT_FALSE(traceReachesTheFile("after the skipped Java call"));
}

TEST_F(FoundationJvmTest, MailZipsTheFilesThenOpensTheComposer) {
  MailSenderAndr().WriteEmailTo("support@example.com", "State", "Body text",
                                {"/data/a.log", "/data/b.json"});
  auto calls = JavaStandIn::calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "com/ravlen/DeviceHelper/Helper.zip");
  // The list of paths arrives in Java as one list argument. The archive name given here is the one
  // the composer receives below, which ties the two calls together.
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"[/data/a.log, /data/b.json]", "AppState.zip"}));
  EXPECT_EQ(calls[1].method, "com/ravlen/DeviceHelper/Helper.WriteEmailTo");
  EXPECT_EQ(calls[1].args,
            (std::vector<std::string>{"support@example.com", "State", "Body text", "AppState.zip"}));

  // A missing zip method skips the archive; the composer still opens.
  JavaStandIn::reset();
  // Set after reset(), which has emptied the list of calls, so the count below covers the second
  // mail only.
  JavaStandIn::setMissing("com/ravlen/DeviceHelper/Helper.zip");
  MailSenderAndr().WriteEmailTo("a@b.c", "s", "b", {});
  calls = JavaStandIn::calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "com/ravlen/DeviceHelper/Helper.WriteEmailTo");
}

}  // namespace
}  // namespace ravlen
