// Test support: the one JVM of a test binary, started with -Xcheck:jni and the stand-in classes.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace fenn::android::testing {

class Jvm {
 public:
  // Starts the JVM once per process (later calls answer the first outcome): -Xcheck:jni, the
  // stand-in classes on the class path, its output captured. Then Java's System.load loads the
  // library that holds this code and the native entry points, whose JNI_OnLoad hands the VM to
  // the JNI helper, and the helper's lookups honour the stand-ins' "missing" script.
  // FENN_EXTRA_CLASSPATH, when set, is appended to the class path.
  static bool start();
  static JavaVM* vm();

  // The library passed to System.load (the one holding this code).
  static std::string nativeLibraryPath();

  // Everything the JVM printed so far, and the part after an earlier size.
  static size_t outputSize();
  static std::string outputSince(size_t offset);
  // Lines of the output after offset in which JNI checking reports a fault.
  static std::vector<std::string> jniFaultsSince(size_t offset);
};

// While it lives, the JNI helper has no VM: every lookup fails and every call yields its
// default, as without a JVM at all. Use it on the main thread with no Java work running.
class ScopedNoJvm {
 public:
  ScopedNoJvm();
  ~ScopedNoJvm();
  ScopedNoJvm(const ScopedNoJvm&) = delete;
  ScopedNoJvm& operator=(const ScopedNoJvm&) = delete;

 private:
  JavaVM* saved_;
};

}  // namespace fenn::android::testing
