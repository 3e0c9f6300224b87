// The JNI helper against a real JVM and the Java stand-in classes.
#include "platform/android/jni/JniHelper.h"

#include <thread>

#include "platform/android/plugin/PluginUtils.h"
#include "platform/android/tests/jvm_fixture.h"

namespace fenn::android::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using vistrel::JniHelper;
using vistrel::JniMethodInfo;

constexpr const char* kHelper = "com/ravlen/DeviceHelper/Helper";
constexpr const char* kTextResult = "()Ljava/lang/String;";
constexpr const char* kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";

using JniHelperJvmTest = JvmTest;

TEST_F(JniHelperJvmTest, LoadTimeEntryHandsTheVmOver) {
  ASSERT_NE(Jvm::vm(), nullptr);
  EXPECT_EQ(JniHelper::getJavaVM(), Jvm::vm());
  EXPECT_THAT(Jvm::nativeLibraryPath(), HasSubstr("libandroid_jvm_tests_natives.so"));
}

TEST_F(JniHelperJvmTest, StaticCallsAnswerFromTheScriptAndAreRecorded) {
  JavaStandIn::setAnswer("com/ravlen/DeviceHelper/Helper.getAndroidId", "a1b2");
  JavaStandIn::setAnswer("com/ravlen/DeviceHelper/Helper.getDeviceId", "dev-9");
  JavaStandIn::setAnswer("com/ravlen/DeviceHelper/Helper.isNetworkAvailable", "false");
  JavaStandIn::setAnswer("org/vistrel/cpp/DeviceHelper.getDeviceScaleFactor", "2.5");
  JavaStandIn::setAnswer("org/vistrel/cpp/DeviceHelper.getLayOutSizeType", "3");

  EXPECT_EQ(JniHelper::callStaticStringMethod("", kHelper, "getAndroidId", kTextResult), "a1b2");
  EXPECT_EQ(JniHelper::callStaticStringMethod("", kHelper, "getDeviceId", "(Z)Ljava/lang/String;", true),
            "dev-9");
  EXPECT_FALSE(JniHelper::callStaticBooleanMethod(true, kHelper, "isNetworkAvailable", "()Z"));
  EXPECT_FLOAT_EQ(JniHelper::callStaticFloatMethod(1.0f, "org/vistrel/cpp/DeviceHelper",
                                                   "getDeviceScaleFactor", "()F"),
                  2.5f);
  EXPECT_EQ(JniHelper::callStaticIntMethod(0, "org/vistrel/cpp/DeviceHelper", "getLayOutSizeType", "()I"), 3);
  EXPECT_TRUE(JniHelper::callStaticVoidMethod("org/vistrel/cpp/AppActivity", "WriteEmailTo",
                                              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                              "help@example.com", std::string("Subject"), "Body"));

  const std::vector<JavaCall> calls = JavaStandIn::calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].method, "com/ravlen/DeviceHelper/Helper.getAndroidId");
  EXPECT_EQ(calls[0].thread, "main");
  EXPECT_THAT(calls[1].args, ElementsAre("true"));
  EXPECT_EQ(calls[5].method, "org/vistrel/cpp/AppActivity.WriteEmailTo");
  EXPECT_THAT(calls[5].args, ElementsAre("help@example.com", "Subject", "Body"));
}

TEST_F(JniHelperJvmTest, MissingClassOrMethodFailsTheLookupWithNothingPending) {
  JavaStandIn::setMissing("org/vistrel/cpp/NumberFormatter.formatNumber");
  struct Case {
    const char* name;
    const char* className;
    const char* method;
    const char* signature;
  } cases[] = {
      {"scripted missing", "org/vistrel/cpp/NumberFormatter", "formatNumber", kTextToText},
      {"no such class", "org/vistrel/cpp/NoSuchClass", "formatNumber", kTextToText},
      {"no such method", "org/vistrel/cpp/NumberFormatter", "noSuchMethod", kTextToText},
      // These two name a method that is there, so only the JVM's answer can fail them.
      {"other signature", "org/vistrel/cpp/NumberFormatter", "getNumInLakhOrCrore", "(I)Ljava/lang/String;"},
      {"instance lookup of a static", "org/vistrel/cpp/NumberFormatter", "getNumInLakhOrCrore", kTextToText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JniMethodInfo info;
    const bool instance = std::string(c.name).rfind("instance", 0) == 0;
    EXPECT_FALSE(instance ? JniHelper::getMethodInfo(info, c.className, c.method, c.signature)
                          : JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    if (!instance) {
      EXPECT_EQ(JniHelper::callStaticStringMethod("0", c.className, c.method, c.signature, "1500"), "0");
    }
  }
  EXPECT_THAT(JavaStandIn::calls(), IsEmpty());
  // The other formatter methods are still there.
  EXPECT_EQ(JniHelper::callStaticStringMethod("0", "org/vistrel/cpp/NumberFormatter", "getNumInLakhOrCrore",
                                              kTextToText, "1500"),
            "1500");
}

TEST_F(JniHelperJvmTest, JavaExceptionYieldsTheDefaultAndIsLogged) {
  JavaStandIn::setThrows("com/ravlen/DeviceHelper/Helper.getOperator", "radio off");
  EXPECT_EQ(JniHelper::callStaticStringMethod("none", kHelper, "getOperator", kTextResult), "none");
  EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
  JavaStandIn::setThrows("org/vistrel/cpp/SoundUtil.vibrate", "no vibrator");
  EXPECT_FALSE(JniHelper::callStaticVoidMethod("org/vistrel/cpp/SoundUtil", "vibrate", "()V"));
  const std::vector<LogEntry> logged = PlatformLog::entriesWithTag("JniHelper");
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_THAT(logged[0].text, HasSubstr("IllegalStateException: radio off"));
  EXPECT_EQ(logged[0].priority, 6);
  EXPECT_EQ(JavaStandIn::calls().size(), 2u);
}

TEST_F(JniHelperJvmTest, NonAsciiTextSurvivesBothWays) {
  // U+00E9, U+20B9, U+1F600 (outside the BMP) and an embedded NUL.
  const std::string text = std::string("\xC3\xA9\xE2\x82\xB9\xF0\x9F\x98\x80", 9) + std::string(1, '\0') + "A";
  EXPECT_EQ(JavaStandIn::codePoints(text), "e9 20b9 1f600 0 41");
  EXPECT_EQ(JavaStandIn::fromCodePoints("e9 20b9 1f600 0 41"), text);
  JavaStandIn::setAnswer("com/ravlen/DeviceHelper/Helper.getCountry", "Espa\xC3\xB1" "a \xF0\x9F\x87\xAA");
  EXPECT_EQ(JniHelper::callStaticStringMethod("", kHelper, "getCountry", kTextResult),
            "Espa\xC3\xB1" "a \xF0\x9F\x87\xAA");
  EXPECT_EQ(JavaStandIn::codePoints(""), "");
}

TEST_F(JniHelperJvmTest, JsonObjectAndJavaMapBecomeTextMaps) {
  JavaStandIn::setAnswer("com/ravlen/DeviceHelper/Helper.getKeyValueFromUrl",
                         R"({"action":"play_public","boot":500,"nested":{"a":true},"none":null,"t":"\u00e9"})");
  const auto map = JniHelper::callStaticMapMethod(kHelper, "getKeyValueFromUrl",
                                                  "(Ljava/lang/String;)Lorg/json/JSONObject;",
                                                  "glimvane://x?action=play_public");
  const std::map<std::string, std::string> expected{
      {"action", "play_public"}, {"boot", "500"}, {"nested", R"({"a":true})"}, {"none", ""},
      {"t", "\xC3\xA9"}};
  EXPECT_EQ(map, expected);
  EXPECT_THAT(JavaStandIn::callsOf("com/ravlen/DeviceHelper/Helper.getKeyValueFromUrl")[0].args,
              ElementsAre("glimvane://x?action=play_public"));

  const std::map<std::string, std::string> table{{"originaljson", "{\"productId\":\"chips\"}"},
                                                 {"\xE2\x82\xB9", ""}};
  jobject javaMap = vistrel::plugin::PluginUtils::createJavaMapObject(&table);
  ASSERT_NE(javaMap, nullptr);
  EXPECT_EQ(JniHelper::getStringMap(javaMap), table);
  JniHelper::getEnv()->DeleteLocalRef(javaMap);

  jobjectArray list = vistrel::plugin::PluginUtils::createJavaStringArray({"a", "", "\xC3\xA9"});
  EXPECT_THAT(JniHelper::getStringList(list), ElementsAre("a", "", "\xC3\xA9"));
  JniHelper::getEnv()->DeleteLocalRef(list);
}

TEST_F(JniHelperJvmTest, NativeThreadsAreAttachedAndDetachedAgain) {
  const int before = JavaStandIn::liveThreads();
  std::string answer;
  std::thread worker([&] {
    answer = JniHelper::callStaticStringMethod("", kHelper, "getNetworkType", kTextResult);
  });
  worker.join();
  JavaStandIn::setAnswer("com/ravlen/DeviceHelper/Helper.getNetworkType", "wifi");
  EXPECT_EQ(JniHelper::callStaticStringMethod("", kHelper, "getNetworkType", kTextResult), "wifi");
  const std::vector<JavaCall> calls = JavaStandIn::calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].thread, "main");
  EXPECT_EQ(answer, "");
  EXPECT_EQ(JavaStandIn::liveThreads(), before);
}

TEST_F(JniHelperJvmTest, CallsInsideANativeFrameReleaseTheirLocalReferences) {
  JavaStandIn::setAnswer("com/ravlen/DeviceHelper/Helper.getKeyValueFromUrl", R"({"a":"1","b":"2"})");
  const std::map<std::string, std::string> table{{"k", "v"}, {"l", "w"}};
  // JNI checking warns once a native frame holds more than 32 local references; a leak of one
  // reference per call would show within these rounds.
  const std::string error = JavaStandIn::runOnJavaThread([&] {
    for (int i = 0; i < 50; ++i) {
      JniHelper::callStaticStringMethod("", kHelper, "getNumberInShort", kTextToText, std::to_string(i));
      JniHelper::callStaticVoidMethod(kHelper, "WriteEmailTo",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                      "a", "b", "c", "d");
      JniHelper::callStaticMapMethod(kHelper, "getKeyValueFromUrl",
                                     "(Ljava/lang/String;)Lorg/json/JSONObject;", "u");
      jobject javaMap = vistrel::plugin::PluginUtils::createJavaMapObject(&table);
      JniHelper::getStringMap(javaMap);
      JniHelper::getEnv()->DeleteLocalRef(javaMap);
      JniMethodInfo info;
      JniHelper::getStaticMethodInfo(info, "no/such/Class", "m", "()V");
    }
  });
  EXPECT_EQ(error, "");
  EXPECT_EQ(JavaStandIn::calls().size(), 150u);
}

TEST_F(JniHelperJvmTest, WithoutTheVmEveryCallYieldsItsDefault) {
  JavaStandIn::setAnswer("com/ravlen/DeviceHelper/Helper.getAndroidId", "a1b2");
  {
    ScopedNoJvm noJvm;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_EQ(JniHelper::callStaticStringMethod("", kHelper, "getAndroidId", kTextResult), "");
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(false, kHelper, "isNetworkAvailable", "()Z"));
  }
  EXPECT_EQ(JniHelper::callStaticStringMethod("", kHelper, "getAndroidId", kTextResult), "a1b2");
  EXPECT_EQ(JavaStandIn::calls().size(), 1u);
}

TEST_F(JniHelperJvmTest, JniCheckingReportsFaults) {
  // The control for every test's clean bill: a leak and a call with an exception pending.
  JavaStandIn::runOnJavaThread([] {
    JNIEnv* env = JniHelper::getEnv();
    for (int i = 0; i < 40; ++i) env->NewStringUTF("leak");
    env->FindClass("no/such/Class");
    env->FindClass("java/lang/String");
    env->ExceptionClear();
  });
  const std::vector<std::string> faults = Jvm::jniFaultsSince(outputStart_);
  EXPECT_THAT(faults, Contains(HasSubstr("exceeds capacity")));
  EXPECT_THAT(faults, Contains(HasSubstr("exception pending")));
  outputStart_ = Jvm::outputSize();
}

}  // namespace
}  // namespace fenn::android::testing
