// The plugin layer's Facebook agent and its completion entry.
#include "platform/android/plugin/FacebookAgent.h"

#include "platform/android/jni/JavaText.h"
#include "platform/android/jni/JniHelper.h"
#include "platform/android/plugin/PluginUtils.h"

namespace vistrel::plugin {
namespace {

constexpr const char* kAgent = "org/vistrel/plugin/FacebookAgent";

std::mutex g_instanceMutex;
FacebookAgent* g_instance = nullptr;

}  // namespace

FacebookAgent* FacebookAgent::getInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) g_instance = new FacebookAgent();
  return g_instance;
}

void FacebookAgent::destroyInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

int FacebookAgent::keep(const FBCallback& callback) {
  if (!callback) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  const int id = nextId_++;
  callbacks_[id] = callback;
  return id;
}

void FacebookAgent::login(const FBCallback& callback) { login("", callback); }

void FacebookAgent::login(const std::string& permissions, const FBCallback& callback) {
  const int id = keep(callback);
  if (!JniHelper::callStaticVoidMethod(kAgent, "login", "(ILjava/lang/String;)V", id, permissions)) {
    std::lock_guard<std::mutex> lock(mutex_);
    callbacks_.erase(id);
  }
}

void FacebookAgent::logout() { JniHelper::callStaticVoidMethod(kAgent, "logout", "()V"); }

bool FacebookAgent::isLoggedIn() {
  return JniHelper::callStaticBooleanMethod(false, kAgent, "isLoggedIn", "()Z");
}

std::string FacebookAgent::getAccessToken() {
  return JniHelper::callStaticStringMethod("", kAgent, "getAccessToken", "()Ljava/lang/String;");
}

std::string FacebookAgent::getUserID() {
  return JniHelper::callStaticStringMethod("", kAgent, "getUserID", "()Ljava/lang/String;");
}

void FacebookAgent::api(const std::string& path, HttpMethod method, const FBInfo& params,
                        const FBCallback& callback) {
  jobject table = PluginUtils::createJavaMapObject(&params);
  if (!table) return;
  const int id = keep(callback);
  if (!JniHelper::callStaticVoidMethod(kAgent, "api", "(Ljava/lang/String;ILjava/util/Hashtable;I)V",
                                       path, static_cast<int>(method), table, id)) {
    std::lock_guard<std::mutex> lock(mutex_);
    callbacks_.erase(id);
  }
  PluginUtils::getEnv()->DeleteLocalRef(table);
}

void FacebookAgent::logPurchase(float amount, const std::string& currency) {
  JniHelper::callStaticVoidMethod(kAgent, "logPurchase", "(FLjava/lang/String;)V", amount, currency);
}

void FacebookAgent::onRequestCallback(int callbackId, int ret, const std::string& msg) {
  FBCallback callback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = callbacks_.find(callbackId);
    if (it == callbacks_.end()) return;
    callback = std::move(it->second);
    callbacks_.erase(it);
  }
  // Run outside the lock: a completion may start the next request.
  callback(ret, msg);
}

size_t FacebookAgent::pendingCallbacks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return callbacks_.size();
}

}  // namespace vistrel::plugin

extern "C" JNIEXPORT void JNICALL Java_org_vistrel_plugin_FacebookAgent_nativeRequestCallback(
    JNIEnv*, jclass, jint ret, jstring msg, jint callbackId) {
  const vistrel::JavaText message(msg);
  vistrel::plugin::FacebookAgent::getInstance()->onRequestCallback(callbackId, ret, message.str());
}
