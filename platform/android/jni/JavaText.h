// A Java string argument of a native entry point, converted once, null kept apart from empty.
#pragma once

#include <jni.h>

#include <string>

#include "platform/android/jni/JniHelper.h"

namespace vistrel {

class JavaText {
 public:
  explicit JavaText(jstring str) : null_(str == nullptr), text_(JniHelper::jstring2string(str)) {}

  // The text, or a null pointer for a null Java string; valid while this object lives.
  const char* get() const { return null_ ? nullptr : text_.c_str(); }
  const std::string& str() const { return text_; }
  bool isNull() const { return null_; }

 private:
  bool null_;
  std::string text_;
};

}  // namespace vistrel
