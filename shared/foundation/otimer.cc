// A pause-able stopwatch on the process's steady clock.
#include "shared/foundation/otimer.h"

#include "talk/base/timeutils.h"

void OTimer::start() {
  if (m_started) return;
  m_started = true;
  m_counting = true;
  m_paused = false;
  m_startTicks = talk_base::TimeMicros();
}

void OTimer::stop() {
  m_started = false;
  m_counting = false;
}

void OTimer::pause() {
  if (!m_started || m_paused) return;
  m_paused = true;
  m_counting = false;
  m_pauseTicks = talk_base::TimeMicros();
}

void OTimer::resume() {
  if (!m_paused) return;
  m_paused = false;
  m_counting = true;
  m_startTicks += talk_base::TimeMicros() - m_pauseTicks;
}

void OTimer::reset() {
  m_paused = false;
  m_counting = true;
  m_startTicks = talk_base::TimeMicros();
}

unsigned long OTimer::getTimeElapsed() const {
  if (!m_started) return 0;
  int64_t end = m_counting ? talk_base::TimeMicros() : m_pauseTicks;
  int64_t elapsed = end - m_startTicks;
  return elapsed > 0 ? static_cast<unsigned long>(elapsed / talk_base::kNumMicrosecsPerMillisec) : 0;
}
