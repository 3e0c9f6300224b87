// A thread whose message loop survives handlers that throw: each exception becomes one log line.
#include "xmpp/guardedthread.h"

#include <exception>

#include "shared/foundation/log.h"
#include "talk/base/timeutils.h"

namespace buzz {
namespace {

constexpr char kTag[] = "Thread::ProcessMessages";

// Logs the exception in flight; only ever called from inside a catch block.
void LogCurrentException() {
  ravlen::Log* log = ravlen::Log::getInstance();
  try {
    throw;
  } catch (const std::exception& e) {
    log->writeLog(ravlen::Log::LOG_LEVEL_ERROR, kTag, " Known Exception caught : %s", e.what());
  } catch (...) {
    log->writeLog(ravlen::Log::LOG_LEVEL_ERROR, kTag, " Unknown Exception caught");
  }
}

}  // namespace

GuardedThread::GuardedThread(talk_base::SocketServer* ss) : talk_base::Thread(ss) {}

GuardedThread::~GuardedThread() { Stop(); }

void GuardedThread::Run() { ProcessMessages(kForever); }

bool GuardedThread::ProcessMessages(int cms) {
  const uint32_t end = talk_base::TimeAfter(cms);
  int wait = cms;
  const auto alive = this->alive();
  while (true) {
    // Socket events are handled inside Get; a throw from one lands here.
    try {
      talk_base::Message msg;
      if (!Get(&msg, wait)) return !IsQuitting();
      Dispatch(&msg);
    } catch (...) {
      LogCurrentException();
    }
    if (!*alive) return false;  // the handler deleted this thread
    if (cms != kForever) {
      wait = talk_base::TimeDiff(end, talk_base::Time());
      if (wait < 0) return true;
    }
  }
}

void GuardedThread::Dispatch(talk_base::Message* pmsg) {
  // Guarded here too, so that a synchronous sender is released after a throw.
  try {
    talk_base::Thread::Dispatch(pmsg);
  } catch (...) {
    LogCurrentException();
  }
}

}  // namespace buzz
