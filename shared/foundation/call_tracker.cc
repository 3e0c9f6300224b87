// Listeners for phone-call state changes.
#include "shared/foundation/call_tracker.h"

#include <algorithm>

namespace ravlen {

CallTracker* CallTracker::instance_ = nullptr;

void CallTracker::addListener(CallTrackerListener* listener) {
  if (listener == nullptr) return;
  if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) return;
  m_listeners.push_back(listener);
}

void CallTracker::removeListener(CallTrackerListener* listener) {
  if (listener == nullptr) return;
  auto last = std::find(m_listeners.rbegin(), m_listeners.rend(), listener);
  if (last != m_listeners.rend()) m_listeners.erase(std::next(last).base());
}

void CallTracker::onCallStateChange(OCallState state) {
  // A listener may add or remove listeners while it is told: walk a copy.
  std::vector<CallTrackerListener*> listeners = m_listeners;
  for (CallTrackerListener* listener : listeners) listener->onCallStateChanged(state);
}

}  // namespace ravlen
