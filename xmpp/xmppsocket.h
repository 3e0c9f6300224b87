// The client's socket: a stream socket of the XMPP thread with an output buffer and optional TLS.
#ifndef XMPP_XMPPSOCKET_H_
#define XMPP_XMPPSOCKET_H_

#include <memory>
#include <string>

#include "talk/base/asyncsocket.h"
#include "talk/base/bytebuffer.h"
#include "talk/base/sigslot.h"
#include "xmpp/asyncsocket.h"

namespace talk_base {
class SSLAdapter;
}

namespace buzz {

class XmppClientSettings;

// The socket of one connection attempt, used on the XMPP thread. The state
// becomes open (or TLS open) on the connect events; a close from the peer
// is reported only on SignalPeerClosed and leaves the state as it is. A TLS
// handshake that fails ends the attempt instead: the state becomes closed,
// SignalSocketClosed tells the client, and GetError() gives the handshake's
// errno (EKEYREJECTED: certificate refused, else another TLS or socket
// error); otherwise error() and GetError() report no errors.
class XmppSocket : public AsyncSocket, public sigslot::has_slots<sigslot::single_threaded> {
 public:
  // Resolves the settings' server through the address cache when it still
  // has no address, and makes the stream socket on the calling thread's
  // socket server (wrapped for TLS when the settings ask for it). The
  // settings must outlive the socket.
  explicit XmppSocket(XmppClientSettings* settings);
  ~XmppSocket() override;

  State state() override { return state_; }
  Error error() override { return ERROR_NONE; }
  int GetError() override { return error_; }

  // False at once for an address that cannot be connected (no IP, or an
  // any-address) and for a request the system refuses.
  bool Connect(const talk_base::SocketAddress& address) override;
  // One receive; false when it gives nothing.
  bool Read(char* data, size_t length, size_t* read) override;
  // Buffers the bytes and sends what the stream socket takes; always true.
  bool Write(const char* data, size_t length) override;
  // Closes a live connection (open, TLS starting or TLS open) and reports it.
  bool Close() override;
  // With TLS use on: starts the handshake, expecting a verified certificate
  // issued for |domain|; the connect event then makes the state TLS open.
  bool StartTls(const std::string& domain) override;

  // The underlying socket closed (peer close or failed connect), with its errno.
  sigslot::signal1<int, sigslot::single_threaded> SignalPeerClosed;

 private:
  void OnReadEvent(talk_base::AsyncSocket* socket);
  void OnWriteEvent(talk_base::AsyncSocket* socket);
  void OnConnectEvent(talk_base::AsyncSocket* socket);
  void OnCloseEvent(talk_base::AsyncSocket* socket, int error);
  // Sends from the buffer until the stream socket stops taking bytes.
  void FlushOutput();

  XmppClientSettings* const settings_;
  std::unique_ptr<talk_base::AsyncSocket> socket_;
  talk_base::SSLAdapter* tls_ = nullptr;  // socket_ itself when TLS use is on
  State state_ = STATE_CLOSED;
  int error_ = 0;  // the errno of a failed TLS handshake
  talk_base::ByteBuffer buffer_;
};

}  // namespace buzz

#endif  // XMPP_XMPPSOCKET_H_
