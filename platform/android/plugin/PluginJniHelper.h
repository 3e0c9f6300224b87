// The plugin layer's JNI helper: the engine's, so both share one VM and one set of rules.
#pragma once

#include "platform/android/jni/JniHelper.h"

namespace vistrel::plugin {

using PluginJniHelper = vistrel::JniHelper;
using PluginJniMethodInfo = vistrel::JniMethodInfo;

}  // namespace vistrel::plugin
