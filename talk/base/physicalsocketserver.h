// The socket server over the operating system's sockets and poll(2).
#ifndef TALK_BASE_PHYSICALSOCKETSERVER_H_
#define TALK_BASE_PHYSICALSOCKETSERVER_H_

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "talk/base/socketserver.h"
#include "talk/base/thread_annotations.h"

namespace talk_base {

class PhysicalSocket;

// Real TCP sockets whose events are delivered inside Wait, on the thread
// that calls it. Sockets must be used on that thread and should be deleted
// before their server (a socket that outlives it is detached and reports nothing).
class PhysicalSocketServer : public SocketServer {
 public:
  PhysicalSocketServer();
  ~PhysicalSocketServer() override;
  PhysicalSocketServer(const PhysicalSocketServer&) = delete;
  PhysicalSocketServer& operator=(const PhysicalSocketServer&) = delete;

  using SocketFactory::CreateAsyncSocket;
  std::unique_ptr<AsyncSocket> CreateAsyncSocket(int family, int type) override;

  bool Wait(int cms, bool process_io) override;
  void WakeUp() override;

 private:
  friend class PhysicalSocket;

  // Registers a socket; returns its id (ids are never reused).
  uint64_t Add(PhysicalSocket* socket);
  void Remove(uint64_t id);
  PhysicalSocket* Find(uint64_t id);
  // Wakes the waiting thread when the caller is another thread, so that a
  // socket's newly enabled events join the wait.
  void WakeUpIfOtherThread();

  int wake_fd_;
  std::atomic<std::thread::id> wait_thread_;
  std::mutex mutex_;
  std::map<uint64_t, PhysicalSocket*> sockets_ GUARDED_BY(mutex_);
  uint64_t next_id_ GUARDED_BY(mutex_) = 1;
};

}  // namespace talk_base

#endif  // TALK_BASE_PHYSICALSOCKETSERVER_H_
