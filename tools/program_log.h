// What the programs in tools/ echo of the logs: warnings and errors, or with
// --verbose every line of every level. The logs keep every line either way.
#ifndef TOOLS_PROGRAM_LOG_H_
#define TOOLS_PROGRAM_LOG_H_

#include <android/log.h>

#include "platform/android/log/PlatformLog.h"
#include "platform/engine/engine_log.h"
#include "shared/foundation/log.h"

namespace fenn_tools {

inline void ShowLog(bool verbose) {
  fenn::android::PlatformLog::setEchoPriority(verbose ? ANDROID_LOG_VERBOSE : ANDROID_LOG_WARN);
  vistrel::setDebugEcho(verbose);
  if (verbose) ravlen::Log::getInstance()->setLogMask(0xFF);
}

}  // namespace fenn_tools

#endif  // TOOLS_PROGRAM_LOG_H_
