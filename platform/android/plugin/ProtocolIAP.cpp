// The in-app purchase protocol (plugin type 3) and its result entries.
#include "platform/android/plugin/ProtocolIAP.h"

#include "platform/android/jni/JavaText.h"
#include "platform/android/jni/JniHelper.h"
#include "platform/android/plugin/PluginUtils.h"

namespace vistrel::plugin {

void ProtocolIAP::configDeveloperInfo(const TIAPDeveloperInfo& devInfo) {
  PluginParam info(devInfo);
  callFuncWithParam("configDeveloperInfo", std::vector<PluginParam*>{&info});
}

void ProtocolIAP::payForProduct(const TProductInfo& info) {
  PluginParam product(info);
  callFuncWithParam("payForProduct", std::vector<PluginParam*>{&product});
}

void ProtocolIAP::getProductsInfo(const std::vector<std::string>& productIds) {
  jobjectArray ids = PluginUtils::createJavaStringArray(productIds);
  if (!ids) return;
  PluginUtils::callJavaFunctionWithObject(this, "getProductsInfo", "([Ljava/lang/String;)V", ids);
  PluginUtils::getEnv()->DeleteLocalRef(ids);
}

void ProtocolIAP::onPayResult(PayResultCode ret, const char* msg, const char* purchaseData,
                              const char* signature) {
  if (PayResultListener* listener = listener_.load()) {
    listener->onPayResult(ret, msg, purchaseData, signature);
  } else {
    PluginUtils::outputLog("ProtocolIAP", "Result listener of %s is not set", getPluginName());
  }
}

void ProtocolIAP::onRequestProductsResult(IAPProductRequest ret, const TProductList& info) {
  if (PayResultListener* listener = listener_.load()) {
    listener->onRequestProductsResult(ret, info);
  } else {
    PluginUtils::outputLog("ProtocolIAP", "Result listener of %s is not set", getPluginName());
  }
}

}  // namespace vistrel::plugin

using vistrel::JavaText;
using vistrel::JniHelper;
using vistrel::plugin::PluginUtils;
using vistrel::plugin::ProtocolIAP;

extern "C" {

JNIEXPORT void JNICALL Java_org_vistrel_plugin_IAPWrapper_nativeOnPayResult(
    JNIEnv*, jclass, jstring className, jint ret, jstring msg, jstring purchaseData,
    jstring signature) {
  const JavaText name(className);
  const JavaText message(msg);
  const JavaText data(purchaseData);
  const JavaText sign(signature);
  PluginUtils::deliverTo<ProtocolIAP>(name.str(), [&](ProtocolIAP* iap) {
    iap->onPayResult(static_cast<vistrel::plugin::PayResultCode>(ret), message.get(), data.get(),
                     sign.get());
  });
}

JNIEXPORT void JNICALL Java_org_vistrel_plugin_IAPWrapper_nativeOnRequestProductsResult(
    JNIEnv* env, jclass, jstring className, jint ret, jobjectArray products) {
  const JavaText name(className);
  vistrel::plugin::TProductList list;
  const jsize count = products ? env->GetArrayLength(products) : 0;
  for (jsize i = 0; i < count; ++i) {
    jobject product = env->GetObjectArrayElement(products, i);
    list.push_back(JniHelper::getStringMap(product));
    if (product) env->DeleteLocalRef(product);
  }
  PluginUtils::deliverTo<ProtocolIAP>(name.str(), [&](ProtocolIAP* iap) {
    iap->onRequestProductsResult(static_cast<vistrel::plugin::IAPProductRequest>(ret), list);
  });
}

}  // extern "C"
