// The JNI helper against a real JVM and the Java stand-in classes.
#include "platform/android/jni/JniHelper.h"

#include <thread>

#include "platform/android/plugin/PluginUtils.h"
#include "platform/android/tests/jvm_fixture.h"

namespace fenn::android::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vistrel::JniHelper;
using vistrel::JniMethodInfo;

constexpr const char* kHelper = "com/ravlen/DeviceHelper/Helper";
constexpr const char* kTextResult = "()Ljava/lang/String;";

using JniHelperJvmTest = JvmTest;

TEST_F(JniHelperJvmTest, LoadTimeEntryHandsTheVmOver) {
  ASSERT_NE(Jvm::vm(), nullptr);
  EXPECT_EQ(JniHelper::getJavaVM(), Jvm::vm());
  EXPECT_THAT(Jvm::nativeLibraryPath(), HasSubstr("libandroid_jvm_tests_natives.so"));
}

TEST_F(JniHelperJvmTest, StaticCallAnswersFromTheScript) {
  JavaStandIn::setAnswer("com/ravlen/DeviceHelper/Helper.getAndroidId", "a1b2");
  EXPECT_EQ(JniHelper::callStaticStringMethod("", kHelper, "getAndroidId", kTextResult), "a1b2");
  const std::vector<JavaCall> calls = JavaStandIn::calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "com/ravlen/DeviceHelper/Helper.getAndroidId");
  EXPECT_EQ(calls[0].thread, "main");
  EXPECT_TRUE(calls[0].args.empty());
}
}  // namespace
}  // namespace fenn::android::testing
