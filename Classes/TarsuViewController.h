// The seam between the table model and the table screen: keeps its own copy
// of the model, the queue of items not yet shown, the time before which no
// item is shown, and the hand card the player has raised.
#ifndef CLASSES_TARSUVIEWCONTROLLER_H_
#define CLASSES_TARSUVIEWCONTROLLER_H_

#include <functional>
#include <memory>
#include <vector>

#include "Classes/TarsuAnimations.h"
#include "platform/engine/geometry.h"

class GamePlayLayer;
class GameScene;
class TarsuCard;
class TarsuGame;
class TarsuViewController;

// A pointer to a view controller that reads null once the controller is
// destroyed: the nodes built for a controller hold one, so that a scene
// that outlives its controller by a frame reaches nothing of it.
class ViewControllerRef {
 public:
  ViewControllerRef() = default;
  ViewControllerRef(TarsuViewController* controller);  // NOLINT: implicit by design
  TarsuViewController* get() const {
    std::shared_ptr<TarsuViewController* const> anchor = m_anchor.lock();
    return anchor ? *anchor : nullptr;
  }
  operator TarsuViewController*() const { return get(); }  // NOLINT
  TarsuViewController* operator->() const { return get(); }

 private:
  std::weak_ptr<TarsuViewController* const> m_anchor;
};

// Main thread only. Owns its model copy and every queued item with its
// record; does not own the scene.
class TarsuViewController {
 public:
  // Called where the table layer shows an item: the item (code and record)
  // and the model copy already brought up to date by it.
  using ArrivalObserver = std::function<void(const TarsuAnimations&, const TarsuGame&)>;

  TarsuViewController();
  // All fields zero; nothing of |other| is taken.
  explicit TarsuViewController(TarsuViewController* other);
  // Frees the model copy and the queued items; the scene built for this
  // controller no longer reaches it.
  ~TarsuViewController();
  TarsuViewController(const TarsuViewController&) = delete;
  TarsuViewController& operator=(const TarsuViewController&) = delete;

  bool init() { return true; }

  // Drops the queue unseen, takes a copy of |game| (which stays the
  // caller's) and makes a new table scene the running one.
  void setTarsuGame(TarsuGame* game);
  // Takes ownership of |item|, queues it and lets the table show it at once
  // when it may.
  void updateUIOnNetworkEvent(TarsuAnimations* item);

  // The queue, oldest first; the table layer pops it. Null before the first
  // setTarsuGame.
  std::vector<TarsuAnimations*>* getanimationArray() { return m_queue; }
  double getnextItemProcessTime() const { return m_nextItemTime; }
  void setnextItemProcessTime(double time) { m_nextItemTime = time; }
  void setTimeoutStartTime(double time) { m_timeoutStart = time; }
  double getTimeoutStartTime() const { return m_timeoutStart; }
  void setTimeoutEndTime(double time) { m_timeoutEnd = time; }
  double getTimeoutEndTime() const { return m_timeoutEnd; }

  // A hand card's gesture: a drag, or a second tap on the raised card,
  // plays it; a tap on another card raises that one instead.
  void MoveCard(TarsuCard* card, vistrel::Vec2 position, bool drag);
  void ShowNotYourTurnAnimation();

  // The model copy; null before the first setTarsuGame.
  TarsuGame* getTarsuGame() const { return m_game; }
  // The table scene layer built for this controller, or null.
  GameScene* getGameScene() const { return m_scene; }
  // Its table layer, or null.
  GamePlayLayer* getGamePlayLayer() const;
  // The raised hand card, or null.
  TarsuCard* getSelectedCard() const { return m_selectedCard; }
  // Forgets the raised card (the hand is redrawn).
  void clearSelectedCard();
  // How often a table was shown on this controller.
  int getTableShownCount() const { return m_tableShownCount; }
  size_t getQueuedCount() const { return m_queue ? m_queue->size() : 0; }

  // One observer for every controller; an empty function removes it.
  static void setArrivalObserver(ArrivalObserver observer);
  // Called with the queue's head just before the table layer shows it (a
  // picture of the table as the previous item left it can still be taken).
  static void setBeforeArrivalObserver(std::function<void(const TarsuAnimations&)> observer);
  // Called by the table layer before and where it shows |item|.
  void notifyBeforeArrival(const TarsuAnimations& item) const;
  void notifyArrival(const TarsuAnimations& item) const;

 private:
  friend class ViewControllerRef;
  void dropQueue();
  // Forgets the scene layer and lets it go.
  void releaseScene();

  std::shared_ptr<TarsuViewController* const> m_anchor;

  TarsuCard* m_selectedCard = nullptr;  // retained while selected
  double m_timeoutEnd = 0;
  double m_timeoutStart = 0;
  double m_nextItemTime = 0;
  std::vector<TarsuAnimations*>* m_queue = nullptr;
  GameScene* m_scene = nullptr;  // retained while held
  TarsuGame* m_game = nullptr;
  int m_tableShownCount = 0;
};

#endif  // CLASSES_TARSUVIEWCONTROLLER_H_
