// The socket interface: connect, send, receive, close, with errno-style errors.
#ifndef TALK_BASE_SOCKET_H_
#define TALK_BASE_SOCKET_H_

#include <cerrno>
#include <cstddef>

#include "talk/base/socketaddress.h"

namespace talk_base {

constexpr int SOCKET_ERROR = -1;

// True for the errors that mean "try again later".
inline bool IsBlockingError(int e) { return e == EWOULDBLOCK || e == EAGAIN || e == EINPROGRESS; }

// A stream socket. Calls return SOCKET_ERROR on failure and leave the reason
// (an errno value) in GetError().
class Socket {
 public:
  virtual ~Socket() = default;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  virtual SocketAddress GetLocalAddress() const = 0;
  virtual SocketAddress GetRemoteAddress() const = 0;

  virtual int Bind(const SocketAddress& addr) = 0;
  // Starts connecting; 0 when the request is under way (GetError() is then
  // EINPROGRESS) or done, SOCKET_ERROR when it was refused.
  virtual int Connect(const SocketAddress& addr) = 0;
  // Bytes sent, or SOCKET_ERROR (EWOULDBLOCK when nothing can be taken now).
  virtual int Send(const void* pv, size_t cb) = 0;
  // Bytes received, or SOCKET_ERROR (EWOULDBLOCK when nothing is waiting).
  // 0 means the peer closed the connection and its close was reported.
  virtual int Recv(void* pv, size_t cb) = 0;
  virtual int Listen(int backlog) = 0;
  // Closes the socket; reports nothing. Closing a closed socket is fine.
  virtual int Close() = 0;

  virtual int GetError() const = 0;
  virtual void SetError(int error) = 0;
  bool IsBlocking() const { return IsBlockingError(GetError()); }

  enum ConnState { CS_CLOSED, CS_CONNECTING, CS_CONNECTED };
  virtual ConnState GetState() const = 0;

 protected:
  Socket() = default;
};

}  // namespace talk_base

#endif  // TALK_BASE_SOCKET_H_
