// The static calls on the Java device helper, and the native entry points of the Java device
// helper and network receiver.
#include <jni.h>

#include <string>

#include "platform/android/jni/JniHelper.h"
#include "shared/foundation/analytics_link.h"
#include "shared/foundation/device_helper.h"

using vistrel::JniHelper;

namespace {

// JNI wants the class name with slashes. The exported entry points at the bottom spell the same
// package in their symbols, so moving the Java class means changing both the constant and those
// names.
constexpr const char* kHelper = "com/ravlen/DeviceHelper/Helper";
constexpr const char* kText = "()Ljava/lang/String;";
constexpr const char* kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";

// Serves the getters that take no argument, since kText admits none. The leading empty text is the
// default handed back without Java, so a caller cannot tell that case from a Java answer that is
// itself empty; DeviceHelper's cached facts treat empty as not yet known.
std::string text(const char* method) { return JniHelper::callStaticStringMethod("", kHelper, method, kText); }

}  // namespace

bool isNetworkAvailableAndroidJNI() {
  return JniHelper::callStaticBooleanMethod(false, kHelper, "isNetworkAvailable", "()Z");
}
// Nothing comes back from this call itself: the Java side delivers the id through
// advertisingIdReceived below, which stores it with setAdvertisingId.
void getAdvertisingIdJNI() { JniHelper::callStaticVoidMethod(kHelper, "getAdvertisingId", "()V"); }
std::string getAndroidIdJNI() { return text("getAndroidId"); }
// The flag needs its own signature, with Z for a boolean argument. An empty answer can mean that
// Java reports the identifier later through deviceIdCb.
std::string getDeviceIdJNI(bool flag) {
  return JniHelper::callStaticStringMethod("", kHelper, "getDeviceId", "(Z)Ljava/lang/String;", flag);
}
std::string getAppNameJNI() { return text("getApplicationName"); }
std::string getInstalledApplicationsJNI() { return text("getInstalledApplications"); }
std::string getDeviceSizeTypeJNI() { return text("getLayOutSizeType"); }
std::string getInstallerStoreNameJNI() { return text("getInstallerStoreName"); }
std::string getAppVersionJNI() { return text("getAppVersionName"); }
std::string getOperatorJNI() { return text("getOperator"); }
std::string getDeviceOEMJNI() { return text("getDeviceOEM"); }
std::string getDeviceOSVersionJNI() { return text("getDeviceOSVersion"); }
std::string getDeviceModelJNI() { return text("getDeviceModel"); }
std::string getNetworkTypeJNI() { return text("getNetworkType"); }
void getLocationJNI() { JniHelper::callStaticVoidMethod(kHelper, "getLocation", "()V"); }
void copyStringToClipBoardJNI(std::string value) {
  JniHelper::callStaticVoidMethod(kHelper, "copyStringToClipBoard", "(Ljava/lang/String;)V", value);
}
std::string getNumberInFormatJNI(std::string number) {
  return JniHelper::callStaticStringMethod("", kHelper, "getNumberInFormat", kTextToText, number);
}
std::string getCurrencySymbolJNI() { return text("getCurrencySymbol"); }
// Here the default is the argument, so without Java "1500" comes back as "1500", whereas
// getNumberInFormatJNI gives an empty text for it.
std::string getNumberInShortJNI(std::string number) {
  return JniHelper::callStaticStringMethod(number, kHelper, "getNumberInShort", kTextToText, number);
}
std::string getCountryJNI() { return text("getCountry"); }
std::string getCurrencyCodeJNI() { return text("getCurrencyCode"); }
std::string getAllowedPermissionsJNI() { return text("getAllowedPermissions"); }
void saveAndGetImagePathInExternalStorageJNI(std::string image) {
  JniHelper::callStaticVoidMethod(kHelper, "saveAndGetExternalImagePath", "(Ljava/lang/String;)V",
                                  image);
}
// The signature must name JSONObject as the return type, because JNI looks a method up by its
// exact signature; callStaticMapMethod then yields the pairs as a native map.
std::map<std::string, std::string> getKeyValueFromUrlJNI(std::string url) {
  return JniHelper::callStaticMapMethod(kHelper, "getKeyValueFromUrl",
                                        "(Ljava/lang/String;)Lorg/json/JSONObject;", url);
}
bool isAppOnForegroundJNI() {
  return JniHelper::callStaticBooleanMethod(false, kHelper, "isAppOnForeground", "()Z");
}

extern "C" {

JNIEXPORT void JNICALL Java_com_ravlen_DeviceHelper_NetworkChangedReceiver_reachabilityCallback(
    JNIEnv*, jclass, jboolean isReachable) {
  ravlen::DeviceHelper* helper = ravlen::DeviceHelper::getInstance();
  helper->OnNetworkReachabilityChange(isReachable != JNI_FALSE);
  // The type is asked for again only when the network is reported reachable; after a report of
  // loss the cached type stays as it was. This is a call into Java, made on the receiver's thread.
  if (isReachable != JNI_FALSE) helper->updateNetworkType();
}

JNIEXPORT void JNICALL Java_com_ravlen_DeviceHelper_Helper_deepIntegratedMessageRecieved(
    JNIEnv*, jclass, jobject message) {
  // The Java object is turned into a native map here because its local reference is valid only on
  // this thread and until this call returns, while the intent callback runs on the main thread.
  // The string arguments of the entry points below are converted up front for the same reason.
  ravlen::DeviceHelper::getInstance()->onMessageFromIntentRecieved(JniHelper::getStringMap(message));
}

JNIEXPORT void JNICALL Java_com_ravlen_DeviceHelper_Helper_deviceIdCb(JNIEnv*, jclass,
                                                                      jboolean success, jstring id) {
  ravlen::DeviceHelper::getInstance()->onDeviceIdRcvd(success != JNI_FALSE,
                                                      JniHelper::jstring2string(id));
}

JNIEXPORT void JNICALL Java_com_ravlen_DeviceHelper_Helper_onLocationUpdate(
    JNIEnv*, jclass, jboolean success, jstring latitude, jstring longitude) {
  ravlen::DeviceHelper::getInstance()->updateLocation(
      success != JNI_FALSE, JniHelper::jstring2string(latitude), JniHelper::jstring2string(longitude));
}

JNIEXPORT void JNICALL Java_com_ravlen_DeviceHelper_Helper_externalStorageImageCb(
    JNIEnv*, jclass, jboolean success, jstring path) {
  ravlen::DeviceHelper::getInstance()->onExternalPathReceived(success != JNI_FALSE,
                                                              JniHelper::jstring2string(path));
}

// The attribution goes to the analytics router on this Java thread; one that comes before the
// router is kept and handed over once it is there.
JNIEXPORT void JNICALL Java_com_ravlen_DeviceHelper_Helper_attributionTrack(JNIEnv*, jclass,
                                                                            jstring attribution) {
  ravlen::AnalyticsLink::notify(ravlen::AnalyticsLink::kLogin,
                                JniHelper::jstring2string(attribution));
}

JNIEXPORT void JNICALL Java_com_ravlen_DeviceHelper_Helper_advertisingIdReceived(
    JNIEnv*, jclass, jstring advertisingId) {
  ravlen::DeviceHelper::getInstance()->setAdvertisingId(JniHelper::jstring2string(advertisingId));
}

}  // extern "C"
