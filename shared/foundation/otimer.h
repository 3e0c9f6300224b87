// A pause-able stopwatch on the process's steady clock.
#ifndef SHARED_FOUNDATION_OTIMER_H_
#define SHARED_FOUNDATION_OTIMER_H_

#include <cstdint>

class OTimer {
 public:
  OTimer() = default;

  // Starts counting from now unless already started.
  void start();
  // Stops; the elapsed time reads 0 until the next start.
  void stop();
  // Holds the count while started and not paused.
  void pause();
  // Goes on counting from the value held at the pause.
  void resume();
  // Restarts the count from now without changing the started flag.
  void reset();

  // Started; not started; paused; started and not paused.
  bool isStarted() const { return m_started; }
  bool isStopped() const { return !m_started; }
  bool isPaused() const { return m_paused; }
  bool isActive() const { return m_started && !m_paused; }

  // Whole milliseconds counted, not counting pauses; 0 when not started.
  unsigned long getTimeElapsed() const;

 private:
  int64_t m_startTicks = 0;  // microseconds on the steady clock
  int64_t m_pauseTicks = 0;
  bool m_started = false;
  bool m_paused = false;
  bool m_counting = false;
};

#endif  // SHARED_FOUNDATION_OTIMER_H_
