// Test support: scripts the Java stand-in classes and makes the Java side call native code.
#include "platform/android/testing/JavaStandIn.h"

#include <jni.h>

#include <atomic>
#include <map>
#include <mutex>

#include "platform/android/jni/JniHelper.h"

using vistrel::JniHelper;
using vistrel::JniMethodInfo;

namespace fenn::android::testing {
namespace {

constexpr const char* kScript = "fenn/standin/Script";
constexpr const char* kDeliver = "fenn/standin/Deliver";
constexpr const char* kProbe = "fenn/standin/Probe";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";

std::mutex g_tasksMutex;
std::map<jlong, std::function<void()>> g_tasks;
std::atomic<jlong> g_nextTask{1};

JavaDelivery toDelivery(const std::string& answer) {
  JavaDelivery out;
  if (answer.rfind("ok:", 0) == 0) {
    out.ok = true;
    out.result = answer.substr(3);
  } else if (answer.rfind("error:", 0) == 0) {
    out.error = answer.substr(6);
  } else {
    out.error = answer.empty() ? "no JVM" : answer;
  }
  return out;
}

std::vector<std::string> stringArray(JNIEnv* env, jobjectArray array) {
  std::vector<std::string> out = JniHelper::getStringList(array);
  if (array) env->DeleteLocalRef(array);
  return out;
}

}  // namespace

void JavaStandIn::reset() { JniHelper::callStaticVoidMethod(kScript, "reset", "()V"); }

void JavaStandIn::setAnswer(const std::string& method, const std::string& value) {
  JniHelper::callStaticVoidMethod(kScript, "setAnswer", kTwoTexts, method, value);
}

void JavaStandIn::setMissing(const std::string& method) {
  JniHelper::callStaticVoidMethod(kScript, "setMissing", "(Ljava/lang/String;)V", method);
}

void JavaStandIn::setThrows(const std::string& method, const std::string& message) {
  JniHelper::callStaticVoidMethod(kScript, "setThrows", kTwoTexts, method, message);
}

void JavaStandIn::setReply(const std::string& method, const std::string& entry,
                           const std::string& jsonArgs) {
  JniHelper::callStaticVoidMethod(kScript, "setReply",
                                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                  method, entry, jsonArgs);
}

std::vector<JavaCall> JavaStandIn::calls() {
  std::vector<JavaCall> out;
  const int count = JniHelper::callStaticIntMethod(0, kScript, "callCount", "()I");
  JniMethodInfo t;
  if (!JniHelper::getStaticMethodInfo(t, kScript, "callAt", "(I)[Ljava/lang/String;")) return out;
  for (int i = 0; i < count; ++i) {
    auto array = static_cast<jobjectArray>(t.env->CallStaticObjectMethod(t.classID, t.methodID, i));
    if (JniHelper::clearException(t.env, "callAt")) break;
    std::vector<std::string> record = stringArray(t.env, array);
    if (record.size() < 2) continue;
    out.push_back(JavaCall{record[0], record[1], {record.begin() + 2, record.end()}});
  }
  t.env->DeleteLocalRef(t.classID);
  return out;
}

std::vector<JavaCall> JavaStandIn::callsOf(const std::string& method) {
  std::vector<JavaCall> out;
  for (JavaCall& call : calls()) {
    if (call.method == method) out.push_back(std::move(call));
  }
  return out;
}

bool JavaStandIn::awaitReplies(int timeoutMillis) {
  return JniHelper::callStaticBooleanMethod(false, kScript, "awaitReplies", "(J)Z",
                                            static_cast<long>(timeoutMillis));
}

std::vector<std::string> JavaStandIn::replyErrors() {
  JniMethodInfo t;
  if (!JniHelper::getStaticMethodInfo(t, kScript, "replyErrors", "()[Ljava/lang/String;")) return {};
  auto array = static_cast<jobjectArray>(t.env->CallStaticObjectMethod(t.classID, t.methodID));
  t.env->DeleteLocalRef(t.classID);
  if (JniHelper::clearException(t.env, "replyErrors")) return {};
  return stringArray(t.env, array);
}

JavaDelivery JavaStandIn::deliver(const std::string& entry, const std::string& jsonArgs) {
  return toDelivery(JniHelper::callStaticStringMethod(
      "", kDeliver, "call", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", entry,
      jsonArgs));
}

JavaDelivery JavaStandIn::deliverOnJavaThread(const std::string& entry, const std::string& jsonArgs,
                                              const std::string& threadName) {
  return toDelivery(JniHelper::callStaticStringMethod(
      "", kDeliver, "callOnThread",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", entry,
      jsonArgs, threadName));
}

std::string JavaStandIn::runOnJavaThread(const std::function<void()>& task,
                                         const std::string& threadName) {
  const jlong id = g_nextTask++;
  {
    std::lock_guard<std::mutex> lock(g_tasksMutex);
    g_tasks[id] = task;
  }
  const std::string error = JniHelper::callStaticStringMethod(
      "no JVM", kProbe, "runOnThread", "(JLjava/lang/String;)Ljava/lang/String;",
      static_cast<long>(id), threadName);
  std::lock_guard<std::mutex> lock(g_tasksMutex);
  g_tasks.erase(id);
  return error;
}

std::string JavaStandIn::codePoints(const std::string& text) {
  return JniHelper::callStaticStringMethod("", kProbe, "codePoints",
                                           "(Ljava/lang/String;)Ljava/lang/String;", text);
}

std::string JavaStandIn::fromCodePoints(const std::string& hex) {
  return JniHelper::callStaticStringMethod("", kProbe, "fromCodePoints",
                                           "(Ljava/lang/String;)Ljava/lang/String;", hex);
}

int JavaStandIn::liveThreads() {
  return JniHelper::callStaticIntMethod(-1, kProbe, "liveThreads", "()I");
}

}  // namespace fenn::android::testing

// The Probe's native method: runs the task registered under the id.
extern "C" JNIEXPORT void JNICALL Java_fenn_standin_Probe_nativeRun(JNIEnv*, jclass, jlong id) {
  std::function<void()> task;
  {
    std::lock_guard<std::mutex> lock(fenn::android::testing::g_tasksMutex);
    auto it = fenn::android::testing::g_tasks.find(id);
    if (it != fenn::android::testing::g_tasks.end()) task = it->second;
  }
  if (task) task();
}
