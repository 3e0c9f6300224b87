// Without a JVM every lookup fails and every call yields its default, as on a phone whose Java
// side lacks the method.
#include <gtest/gtest.h>

#include "platform/android/jni/JavaText.h"
#include "platform/android/jni/JniHelper.h"
#include "platform/android/log/PlatformLog.h"
#include "platform/android/plugin/FacebookAgent.h"
#include "platform/android/plugin/PluginManager.h"
#include "platform/android/plugin/PluginUtils.h"
#include "platform/android/plugin/ProtocolIAP.h"

namespace vistrel {
namespace {

TEST(NoJvm, LookupsFailAndCallsYieldTheirDefaults) {
  ASSERT_EQ(JniHelper::getJavaVM(), nullptr);
  EXPECT_EQ(JniHelper::getEnv(), nullptr);
  EXPECT_EQ(JniHelper::getClassID("java/lang/String"), nullptr);
  JniMethodInfo info;
  EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "com/ravlen/DeviceHelper/Helper",
                                              "getAndroidId", "()Ljava/lang/String;"));
  EXPECT_FALSE(JniHelper::getMethodInfo(info, "java/lang/Object", "toString",
                                        "()Ljava/lang/String;"));
  EXPECT_EQ(info.env, nullptr);

  EXPECT_FALSE(JniHelper::callStaticVoidMethod("org/vistrel/cpp/SoundUtil", "vibrate", "()V"));
  EXPECT_EQ(JniHelper::callStaticStringMethod("0", "org/vistrel/cpp/NumberFormatter", "formatNumber",
                                              "(Ljava/lang/String;)Ljava/lang/String;",
                                              std::string("1500")),
            "0");
  EXPECT_TRUE(JniHelper::callStaticBooleanMethod(true, "c", "m", "()Z"));
  EXPECT_EQ(JniHelper::callStaticIntMethod(7, "org/vistrel/cpp/DeviceHelper", "getLayOutSizeType", "()I"), 7);
  EXPECT_FLOAT_EQ(JniHelper::callStaticFloatMethod(1.0f, "org/vistrel/cpp/DeviceHelper",
                                                   "getDeviceScaleFactor", "()F"),
                  1.0f);
  EXPECT_TRUE(JniHelper::callStaticMapMethod("com/ravlen/DeviceHelper/Helper", "getKeyValueFromUrl",
                                             "(Ljava/lang/String;)Lorg/json/JSONObject;", "u")
                  .empty());
}

TEST(NoJvm, ConversionsOfNothingAreEmpty) {
  EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
  EXPECT_EQ(JniHelper::newStringUTF(nullptr, "text"), nullptr);
  EXPECT_TRUE(JniHelper::getStringMap(nullptr).empty());
  EXPECT_TRUE(JniHelper::getStringList(nullptr).empty());
  EXPECT_FALSE(JniHelper::clearException(nullptr));
  const JavaText text(nullptr);
  EXPECT_TRUE(text.isNull());
  EXPECT_EQ(text.get(), nullptr);
  EXPECT_EQ(text.str(), "");
}

TEST(NoJvm, NoPluginLoads) {
  using namespace vistrel::plugin;
  fenn::android::PlatformLog::setEcho(false);
  EXPECT_EQ(PluginManager::getInstance()->loadPlugin("AnalyticsFlurry"), nullptr);
  EXPECT_EQ(PluginManager::getInstance()->loadPlugin(""), nullptr);
  EXPECT_EQ(PluginManager::getInstance()->loadPlugin(nullptr), nullptr);
  PluginManager::getInstance()->unloadPlugin("AnalyticsFlurry");
  EXPECT_EQ(PluginUtils::getPluginPtr("org/vistrel/plugin/AnalyticsFlurry"), nullptr);
  const std::map<std::string, std::string> map{{"k", "v"}};
  EXPECT_EQ(PluginUtils::createJavaMapObject(&map), nullptr);
  EXPECT_EQ(PluginUtils::createJavaStringArray({"a"}), nullptr);

  // A protocol object that was never bound to Java does nothing and answers defaults.
  ProtocolIAP iap;
  iap.getProductsInfo({"chips"});
  EXPECT_EQ(iap.callStringFuncWithParam("getPermissionList", nullptr), "");
  EXPECT_FALSE(iap.callBoolFuncWithParam("isLoggedIn", nullptr));
  iap.onPayResult(kPaySuccess, "no listener", nullptr, nullptr);
  PluginManager::end();

  // The Facebook agent answers defaults and keeps no completion it cannot hand over.
  FacebookAgent* agent = FacebookAgent::getInstance();
  bool called = false;
  agent->login("email", [&](int, const std::string&) { called = true; });
  agent->api("/me", FacebookAgent::HttpMethod::Get, {}, [&](int, const std::string&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(agent->pendingCallbacks(), 0u);
  EXPECT_FALSE(agent->isLoggedIn());
  EXPECT_EQ(agent->getUserID(), "");
  FacebookAgent::destroyInstance();
  fenn::android::PlatformLog::setEcho(true);
}

}  // namespace
}  // namespace vistrel
