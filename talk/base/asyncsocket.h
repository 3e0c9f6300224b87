// Non-blocking sockets that report readiness through signals, and an adapter base.
#ifndef TALK_BASE_ASYNCSOCKET_H_
#define TALK_BASE_ASYNCSOCKET_H_

#include <memory>

#include "talk/base/sigslot.h"
#include "talk/base/socket.h"

namespace talk_base {

// A socket whose events are delivered on the thread of its socket server.
// A read event is given once until the socket is read again; a write event
// once until a send would block; a connect event once; a close event (peer
// closed, connection failed, or a reset) at most once, after which the
// socket reports nothing more.
class AsyncSocket : public Socket {
 public:
  ~AsyncSocket() override = default;

  // Takes a pending connection of a listening socket; nullptr when none
  // (GetError() is then EWOULDBLOCK). The new socket is connected.
  virtual std::unique_ptr<AsyncSocket> Accept(SocketAddress* paddr) = 0;

  sigslot::signal1<AsyncSocket*> SignalReadEvent;     // data (or a connection) waits
  sigslot::signal1<AsyncSocket*> SignalWriteEvent;    // sending may go on
  sigslot::signal1<AsyncSocket*> SignalConnectEvent;  // the connection stands
  sigslot::signal2<AsyncSocket*, int> SignalCloseEvent;  // closed, with an errno (0: by the peer)

 protected:
  AsyncSocket() = default;
};

// An AsyncSocket that owns another and passes everything through; derived
// classes change what they need.
class AsyncSocketAdapter : public AsyncSocket, public sigslot::has_slots<> {
 public:
  explicit AsyncSocketAdapter(std::unique_ptr<AsyncSocket> socket);
  ~AsyncSocketAdapter() override;

  SocketAddress GetLocalAddress() const override;
  SocketAddress GetRemoteAddress() const override;
  int Bind(const SocketAddress& addr) override;
  int Connect(const SocketAddress& addr) override;
  int Send(const void* pv, size_t cb) override;
  int Recv(void* pv, size_t cb) override;
  int Listen(int backlog) override;
  std::unique_ptr<AsyncSocket> Accept(SocketAddress* paddr) override;
  int Close() override;
  int GetError() const override;
  void SetError(int error) override;
  ConnState GetState() const override;

 protected:
  // Events of the wrapped socket; by default passed on as this socket's.
  virtual void OnConnectEvent(AsyncSocket* socket);
  virtual void OnReadEvent(AsyncSocket* socket);
  virtual void OnWriteEvent(AsyncSocket* socket);
  virtual void OnCloseEvent(AsyncSocket* socket, int err);

  AsyncSocket* socket() const { return socket_.get(); }

 private:
  std::unique_ptr<AsyncSocket> socket_;
};

}  // namespace talk_base

#endif  // TALK_BASE_ASYNCSOCKET_H_
