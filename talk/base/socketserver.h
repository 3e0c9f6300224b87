// The socket server interface: makes sockets and waits for their events.
#ifndef TALK_BASE_SOCKETSERVER_H_
#define TALK_BASE_SOCKETSERVER_H_

#include <sys/socket.h>

#include <memory>

#include "talk/base/asyncsocket.h"

namespace talk_base {

// Makes sockets.
class SocketFactory {
 public:
  virtual ~SocketFactory() = default;
  // A new non-blocking socket of |family| (AF_INET, AF_INET6; AF_UNSPEC, the
  // family of an unresolved address, gives AF_INET) and |type| (SOCK_STREAM);
  // nullptr when the system refuses one.
  virtual std::unique_ptr<AsyncSocket> CreateAsyncSocket(int family, int type) = 0;
  // An IPv4 socket of |type|.
  std::unique_ptr<AsyncSocket> CreateAsyncSocket(int type) { return CreateAsyncSocket(AF_INET, type); }
};

// What a message queue waits on: socket I/O and wake-ups.
class SocketServer : public SocketFactory {
 public:
  static constexpr int kForever = -1;

  // Waits up to |cms| milliseconds (kForever: until woken), delivering the
  // sockets' events meanwhile when |process_io|. Returns false on a failure
  // of the wait itself.
  virtual bool Wait(int cms, bool process_io) = 0;
  // Makes a running or the next Wait return soon. Safe from any thread.
  virtual void WakeUp() = 0;
};

}  // namespace talk_base

#endif  // TALK_BASE_SOCKETSERVER_H_
