// Test support: scripts the Java stand-in classes and makes the Java side call native code.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fenn::android::testing {

// One call of a stand-in method, as the Java side recorded it.
struct JavaCall {
  std::string method;  // "class/path.method"
  std::string thread;  // the Java name of the calling thread
  std::vector<std::string> args;
};

// The outcome of a call made by the Java side.
struct JavaDelivery {
  bool ok = false;
  std::string result;  // the text of what the called method returned
  std::string error;   // what went wrong (a missing entry point, an exception)
};

// Methods are named "class/path.method", e.g. "com/ravlen/DeviceHelper/Helper.getAndroidId".
// Every call needs a started JVM (Jvm::start).
class JavaStandIn {
 public:
  // Forgets every answer and recorded call, after the pending replies have finished.
  static void reset();

  // The method answers this text (numbers and booleans in their Java text form; a JSON object
  // method takes JSON text).
  static void setAnswer(const std::string& method, const std::string& value);
  // The method acts as absent: looking it up from native code fails.
  static void setMissing(const std::string& method);
  // The method throws an IllegalStateException with this message.
  static void setThrows(const std::string& method, const std::string& message);
  // After each call of the method, the Java side calls entry (a static method of a stand-in
  // class, usually a native entry point) on a Java thread of its own; jsonArgs is a JSON array.
  static void setReply(const std::string& method, const std::string& entry,
                       const std::string& jsonArgs);

  static std::vector<JavaCall> calls();
  static std::vector<JavaCall> callsOf(const std::string& method);

  // Waits for the reply threads; false when one is still running at the time-out.
  static bool awaitReplies(int timeoutMillis = 10000);
  // Replies that failed (e.g. an entry point missing from the loaded library).
  static std::vector<std::string> replyErrors();

  // The Java side calls entry with the JSON array of arguments on this thread, or on a Java
  // thread of its own (waiting for it to end).
  static JavaDelivery deliver(const std::string& entry, const std::string& jsonArgs);
  static JavaDelivery deliverOnJavaThread(const std::string& entry, const std::string& jsonArgs,
                                          const std::string& threadName = "java-caller");

  // Runs the task inside a native method that a new Java thread calls; "" or the error.
  static std::string runOnJavaThread(const std::function<void()>& task,
                                     const std::string& threadName = "java-probe");

  // How Java sees a text: its code points in hexadecimal, blank separated; and the reverse.
  static std::string codePoints(const std::string& text);
  static std::string fromCodePoints(const std::string& hex);
  // The number of live JVM threads.
  static int liveThreads();
};

}  // namespace fenn::android::testing
