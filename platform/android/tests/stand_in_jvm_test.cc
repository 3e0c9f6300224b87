// The Java stand-in classes: what they offer, their replies, and calls into native code.
#include <thread>

#include "platform/android/jni/JniHelper.h"
#include "platform/android/tests/jvm_fixture.h"

namespace fenn::android::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vistrel::JniHelper;
using vistrel::JniMethodInfo;

using StandInJvmTest = JvmTest;

constexpr const char* S = "Ljava/lang/String;";

std::string sig(const std::string& args, const std::string& result) {
  std::string out = "(";
  for (char c : args) out += c == 'S' ? std::string(S) : std::string(1, c);
  return out + ")" + (result == "S" ? std::string(S) : result);
}

TEST_F(StandInJvmTest, OffersEveryStaticMethodAndNativeEntryTheSystemUses) {
  struct Method {
    const char* className;
    const char* name;
    std::string signature;
  };
  const std::vector<Method> methods = {
      {"com/ravlen/DeviceHelper/Helper", "isNetworkAvailable", "()Z"},
      {"com/ravlen/DeviceHelper/Helper", "isAppOnForeground", "()Z"},
      {"com/ravlen/DeviceHelper/Helper", "getAdvertisingId", "()V"},
      {"com/ravlen/DeviceHelper/Helper", "getAndroidId", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getDeviceId", sig("Z", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getApplicationName", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getInstalledApplications", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getLayOutSizeType", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getInstallerStoreName", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getAppVersionName", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getOperator", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getDeviceOEM", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getDeviceOSVersion", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getDeviceModel", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getNetworkType", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getLocation", "()V"},
      {"com/ravlen/DeviceHelper/Helper", "copyStringToClipBoard", sig("S", "V")},
      {"com/ravlen/DeviceHelper/Helper", "getNumberInFormat", sig("S", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getNumberInShort", sig("S", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getCurrencySymbol", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getCountry", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getCurrencyCode", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "getAllowedPermissions", sig("", "S")},
      {"com/ravlen/DeviceHelper/Helper", "saveAndGetExternalImagePath", sig("S", "V")},
      {"com/ravlen/DeviceHelper/Helper", "getKeyValueFromUrl", sig("S", "Lorg/json/JSONObject;")},
      {"com/ravlen/DeviceHelper/Helper", "zip", "([Ljava/lang/String;Ljava/lang/String;)V"},
      {"com/ravlen/DeviceHelper/Helper", "WriteEmailTo", sig("SSSS", "V")},
      {"com/ravlen/DeviceHelper/Helper", "deepIntegratedMessageRecieved", "(Lorg/json/JSONObject;)V"},
      {"com/ravlen/DeviceHelper/Helper", "deviceIdCb", sig("ZS", "V")},
      {"com/ravlen/DeviceHelper/Helper", "onLocationUpdate", sig("ZSS", "V")},
      {"com/ravlen/DeviceHelper/Helper", "externalStorageImageCb", sig("ZS", "V")},
      {"com/ravlen/DeviceHelper/Helper", "attributionTrack", sig("S", "V")},
      {"com/ravlen/DeviceHelper/Helper", "advertisingIdReceived", sig("S", "V")},
      {"com/ravlen/DeviceHelper/OLog", "setFileWrite", "(Z)V"},
      {"com/ravlen/DeviceHelper/OLog", "getLogFileName", sig("", "S")},
      {"com/ravlen/DeviceHelper/OLog", "getTimeStamp", sig("", "S")},
      {"com/ravlen/DeviceHelper/NetworkChangedReceiver", "reachabilityCallback", "(Z)V"},
      {"com/ravlen/installreferernotifier/InstallReferrerNotifier", "notifyInstall", sig("SSS", "V")},
      {"com/ravlen/installreferernotifier/InstallReferrerNotifier", "notifyLogin", sig("SSSSSSS", "V")},
      {"org/vistrel/cpp/AppActivity", "ParseIntent", sig("S", "V")},
      {"org/vistrel/cpp/AppActivity", "WriteEmailTo", sig("SSS", "V")},
      {"org/vistrel/cpp/AppActivity", "HandlerCallback", "()V"},
      {"org/vistrel/cpp/AppActivity", "onLaunchedFromPush", sig("SSS", "V")},
      {"org/vistrel/cpp/AppActivity", "onOcrResult", sig("SSSSS", "V")},
      {"org/vistrel/cpp/AppActivity", "gameRequestCallback", "()V"},
      {"org/vistrel/cpp/AppActivity", "leaveGameRequestCallback", "()V"},
      {"org/vistrel/cpp/AppActivity", "deepIntegratedMessageRecieved", "()V"},
      {"org/vistrel/cpp/AppActivity", "onReferralRecieved", "()V"},
      {"org/vistrel/cpp/AppActivity", "onShowStoragePermission", "()V"},
      {"org/vistrel/cpp/AppActivity", "onShowCameraPermission", "()V"},
      {"org/vistrel/cpp/AppActivity", "onShowStoragePermissionForWhatsApp", "()V"},
      {"org/vistrel/cpp/InviteSocialFriendReceiver", "setRefer", "()V"},
      {"org/vistrel/cpp/NumberFormatter", "formatNumber", sig("S", "S")},
      {"org/vistrel/cpp/NumberFormatter", "formatNumberWithoutCurrency", sig("S", "S")},
      {"org/vistrel/cpp/NumberFormatter", "getNumInLakhOrCrore", sig("S", "S")},
      {"org/vistrel/cpp/NumberFormatter", "getNumInLakhOrCroreWithoutCurrencyCode", sig("S", "S")},
      {"org/vistrel/cpp/SoundUtil", "vibrate", "()V"},
      {"org/vistrel/cpp/DeviceHelper", "getDeviceScaleFactor", "()F"},
      {"org/vistrel/cpp/DeviceHelper", "getLayOutSizeType", "()I"},
      {"org/vistrel/plugin/GCMHelper", "getPushToken", "()V"},
      {"org/vistrel/plugin/GCMHelper", "onPushTokenReceived", sig("S", "V")},
      {"org/vistrel/plugin/GameHelper", "onPushTokenReceived", sig("S", "V")},
      {"org/vistrel/plugin/AdsWrapper", "nativeOnRavlenAdsResult", sig("SIISS", "V")},
      {"org/vistrel/plugin/NearbyManager", "nativeOnSubscribeResult", sig("SSSS", "V")},
      {"org/vistrel/plugin/NearbyManager", "nativeOnNearbyConnectSuccess", sig("S", "V")},
      {"org/vistrel/plugin/NearbyManager", "nativeOnNearbyConnectDenied", sig("S", "V")},
      {"org/vistrel/plugin/NearbyManager", "nativeOnPublishSuccess", sig("S", "V")},
      {"org/vistrel/plugin/NearbyManager", "nativeOnSubcribeSuccess", sig("S", "V")},
      {"org/vistrel/plugin/NearbyManager", "nativeOnStopPublishSuccess", sig("S", "V")},
      {"org/vistrel/plugin/NearbyManager", "nativeOnStopSubscribeSuccess", sig("S", "V")},
      {"org/vistrel/plugin/NearbyManager", "nativeOnStopConnectionSuccess", sig("S", "V")},
      {"org/vistrel/plugin/NearbyManager", "nativeOnPublisherLost", sig("SSSS", "V")},
      {"org/vistrel/plugin/LocationRetriever", "nativeOnLocationUpdated", sig("SZSS", "V")},
      {"org/vistrel/plugin/DravoskSpeachRecognization", "nativeOnSpeachToTextReceived",
       "(Ljava/lang/String;[Ljava/lang/String;I)V"},
      {"org/vistrel/plugin/AmazonLogin", "nativeOnAmazonLogin", sig("SZS", "V")},
      {"org/vistrel/plugin/AmazonLogin", "onAmazonAccessTokenSuccess", sig("SZS", "V")},
      {"org/vistrel/plugin/AmazonLogin", "nativeOnAmazonFetchDetails", sig("SZS", "V")},
  };
  for (const Method& m : methods) {
    JniMethodInfo info;
    EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, m.className, m.name, m.signature.c_str()))
        << m.className << "." << m.name << m.signature;
    if (info.classID) info.env->DeleteLocalRef(info.classID);
  }
}

TEST_F(StandInJvmTest, NativeEntryIsReachedOnAJavaThreadOfItsOwn) {
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id ranOn = caller;
  std::string javaThread;
  const std::string error = JavaStandIn::runOnJavaThread(
      [&] {
        ranOn = std::this_thread::get_id();
        // The thread is the JVM's own, so the helper finds its environment without attaching.
        javaThread = JniHelper::callStaticStringMethod("", "org/vistrel/cpp/NumberFormatter",
                                                       "formatNumber", "(Ljava/lang/String;)Ljava/lang/String;", "7");
      },
      "network-receiver");
  EXPECT_EQ(error, "");
  EXPECT_NE(ranOn, caller);
  EXPECT_EQ(javaThread, "7");
  const std::vector<JavaCall> calls = JavaStandIn::calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].thread, "network-receiver");
}

TEST_F(StandInJvmTest, EntryPointsAreFoundOnlyByTheirJniNames) {
  // The plugin layer's entry is in the loaded library; the logger's belongs to a layer above.
  const JavaDelivery present = JavaStandIn::deliverOnJavaThread(
      "org/vistrel/plugin/UserWrapper.nativeOnActionResult", R"(["org/vistrel/plugin/Nobody",0,"x"])");
  EXPECT_TRUE(present.ok) << present.error;
  const JavaDelivery absent = JavaStandIn::deliver("com/ravlen/DeviceHelper/OLog.getLogFileName", "[]");
  EXPECT_FALSE(absent.ok);
  EXPECT_THAT(absent.error, HasSubstr("UnsatisfiedLinkError"));
  const JavaDelivery wrong = JavaStandIn::deliver("com/ravlen/DeviceHelper/Helper.noSuchEntry", "[]");
  EXPECT_THAT(wrong.error, HasSubstr("NoSuchMethodException"));
}

TEST_F(StandInJvmTest, RepliesRunOnTheirOwnJavaThreadAndReportFailures) {
  JavaStandIn::setReply("org/vistrel/plugin/GCMHelper.getPushToken", "org/vistrel/cpp/SoundUtil.vibrate", "[]");
  EXPECT_TRUE(JniHelper::callStaticVoidMethod("org/vistrel/plugin/GCMHelper", "getPushToken", "()V"));
  ASSERT_TRUE(JavaStandIn::awaitReplies());
  const std::vector<JavaCall> vibrations = JavaStandIn::callsOf("org/vistrel/cpp/SoundUtil.vibrate");
  ASSERT_EQ(vibrations.size(), 1u);
  EXPECT_EQ(vibrations[0].thread, "reply-getPushToken");

  // A reply to an entry point that no loaded library holds is reported, not lost.
  JavaStandIn::setReply("org/vistrel/plugin/GCMHelper.getPushToken",
                        "org/vistrel/plugin/GCMHelper.onPushTokenReceived", R"(["tok"])");
  JniHelper::callStaticVoidMethod("org/vistrel/plugin/GCMHelper", "getPushToken", "()V");
  ASSERT_TRUE(JavaStandIn::awaitReplies());
  EXPECT_THAT(JavaStandIn::replyErrors(), ElementsAre(HasSubstr("UnsatisfiedLinkError")));
  JavaStandIn::reset();
}

}  // namespace
}  // namespace fenn::android::testing
