// Mail with attachments when no Java side is there.
#include <gtest/gtest.h>

#include "platform/android/log/PlatformLog.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/log.h"
#include "shared/foundation/mail_sender_andr.h"

namespace ravlen {
namespace {

using fenn::android::PlatformLog;

TEST(MailSenderTest, WithoutJavaOnlyTheCountIsLogged) {
  vistrel::testing::ScopedEngine engine;
  PlatformLog::setEcho(false);
  PlatformLog::clear();
  Log::getInstance()->setLogMask(Log::LOG_LEVEL_ERROR | Log::LOG_LEVEL_DETAIL);
  MailSenderAndr().WriteEmailTo("to@example.com", "subject", "body", {"a", "b"});
  Log::getInstance()->setLogMask(Log::LOG_LEVEL_ERROR);
  PlatformLog::setEcho(true);

  // The zip lookup fails, so its "Method Found" line never appears.
  auto entries = PlatformLog::entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].tag, "MailSenderAndr");
  EXPECT_EQ(entries[0].text, "No of attached files: 2\n");
}

}  // namespace
}  // namespace ravlen
