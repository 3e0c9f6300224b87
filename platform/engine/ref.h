// Reference counting for engine objects, and the autorelease pool that the
// director drains after every frame.
#ifndef PLATFORM_ENGINE_REF_H_
#define PLATFORM_ENGINE_REF_H_

#include <cstddef>
#include <vector>

namespace vistrel {

// Base of every engine object. A new object holds one reference; release()
// of the last reference deletes it. An object made with new may also be
// deleted directly: its destructor takes it out of the autorelease pool and
// out of every schedule, so nothing is left pointing at it.
// Main thread only.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  // Adds a reference.
  void retain();
  // Drops a reference; the last one deletes the object.
  void release();
  // Drops a reference at the end of the current frame (the pool's next drain).
  Ref* autorelease();
  unsigned int getReferenceCount() const { return reference_count_; }

 protected:
  Ref();

 private:
  friend class Scheduler;
  friend class AutoreleasePool;
  unsigned int reference_count_ = 1;
  // Number of pending autoreleases held by the pool.
  unsigned int autorelease_count_ = 0;
  // Number of schedulers holding timers or an update for this object.
  unsigned int scheduled_ = 0;
};

// Holds the autoreleased objects until the next drain. One per process.
class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();

  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  // Queues one release of |object|.
  void addObject(Ref* object);
  // Releases every queued object once per queued release. Objects
  // autoreleased while the drain runs wait for the next drain.
  void clear();
  // True when |object| has a pending release.
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

 private:
  friend class Ref;
  AutoreleasePool() = default;
  // Forgets every pending release of an object that is being deleted.
  void removeObject(Ref* object);

  std::vector<Ref*> objects_;
  // The list being drained by clear(), if a drain is running.
  std::vector<Ref*>* draining_ = nullptr;
};

// Creates an object with new, runs its init() and autoreleases it; returns
// null (and deletes the object) when init() fails. The engine-style create().
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new T(static_cast<Args&&>(args)...);
  if (!object->init()) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_REF_H_
