// The table screen's controller, in its recording form: it keeps its own copy
// of the table model, plays the animations it is handed in order and records
// them, until the table screen itself is built on it.
#ifndef CLASSES_TARSUVIEWCONTROLLER_H_
#define CLASSES_TARSUVIEWCONTROLLER_H_

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuGame.h"

// Main thread only; may be deleted at any time.
class TarsuViewController {
 public:
  // Called with every animation as it is played, and the screen's own copy
  // of the model after the animation was applied to it.
  using AnimationObserver = std::function<void(const TarsuAnimations&, const TarsuGame&)>;

  TarsuViewController();
  ~TarsuViewController();
  TarsuViewController(const TarsuViewController&) = delete;
  TarsuViewController& operator=(const TarsuViewController&) = delete;

  // Drops every queued animation and shows a copy of |game| (which stays the
  // caller's). Needs a model.
  void setTarsuGame(TarsuGame* game);
  // Takes ownership of |animation|, queues it and plays the queue.
  void updateUIOnNetworkEvent(TarsuAnimations* animation);

  // The screen's own copy of the model; null before setTarsuGame.
  TarsuGame* getTarsuGame() const { return m_game.get(); }
  // How often a table was shown on this controller.
  int getTableShownCount() const { return m_tableShownCount; }
  // Codes of the animations played so far, in order.
  const std::vector<int>& getPlayedCodes() const { return m_playedCodes; }
  size_t getQueuedCount() const { return m_animations.size(); }

  // One observer for every view controller (tests and the headless run);
  // an empty function removes it.
  static void setAnimationObserver(AnimationObserver observer);

 private:
  void playQueue();
  void apply(const TarsuAnimations& animation);

  std::unique_ptr<TarsuGame> m_game;
  std::deque<std::unique_ptr<TarsuAnimations>> m_animations;
  std::vector<int> m_playedCodes;
  int m_tableShownCount = 0;
  bool m_playing = false;
};

#endif  // CLASSES_TARSUVIEWCONTROLLER_H_
