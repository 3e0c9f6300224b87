// The socket interface the XMPP client reads from and writes to.
#ifndef XMPP_ASYNCSOCKET_H_
#define XMPP_ASYNCSOCKET_H_

#include <cstddef>
#include <string>

#include "talk/base/sigslot.h"

namespace talk_base {
class SocketAddress;
}

namespace buzz {

// A connection the client drives: connect, read, write, close and TLS start,
// with events delivered on the client's thread.
class AsyncSocket {
 public:
  enum State {
    STATE_CLOSED = 0,
    STATE_CLOSING = 1,
    STATE_CONNECTING = 2,
    STATE_OPEN = 3,
    STATE_TLS_CONNECTING = 4,
    STATE_TLS_OPEN = 5,
  };

  enum Error {
    ERROR_NONE = 0,
  };

  AsyncSocket() = default;
  virtual ~AsyncSocket() = default;
  AsyncSocket(const AsyncSocket&) = delete;
  AsyncSocket& operator=(const AsyncSocket&) = delete;

  virtual State state() = 0;
  virtual Error error() = 0;
  virtual int GetError() = 0;

  // Asks for a connection to |address|; true when the request is under way.
  virtual bool Connect(const talk_base::SocketAddress& address) = 0;
  // One read of at most |length| bytes; false when nothing came.
  virtual bool Read(char* data, size_t length, size_t* read) = 0;
  // Queues the bytes for sending; bytes not taken now go out later, in order.
  virtual bool Write(const char* data, size_t length) = 0;
  virtual bool Close() = 0;
  // Starts TLS, expecting a certificate issued for |domain|.
  virtual bool StartTls(const std::string& domain) = 0;

  sigslot::signal0<sigslot::single_threaded> SignalSocketConnected;
  sigslot::signal0<sigslot::single_threaded> SignalTlsConnected;
  sigslot::signal0<sigslot::single_threaded> SignalSocketClosed;
  sigslot::signal0<sigslot::single_threaded> SignalSocketRead;
  sigslot::signal0<sigslot::single_threaded> SignalSocketError;
};

}  // namespace buzz

#endif  // XMPP_ASYNCSOCKET_H_
