// The client's socket: a stream socket of the XMPP thread with an output buffer and optional TLS.
#include "xmpp/xmppsocket.h"

#include <sys/socket.h>

#include <cerrno>

#include "talk/base/ssladapter.h"
#include "talk/base/thread.h"
#include "xmpp/serveraddresscache.h"
#include "xmpp/xmppclientsettings.h"

namespace buzz {

XmppSocket::XmppSocket(XmppClientSettings* settings) : settings_(settings) {
  talk_base::SocketAddress& server = settings_->mutable_server();
  if (!server.hostname().empty() && server.ipaddr().IsNil()) {
    talk_base::SocketAddress resolved = server;
    talk_base::ServerAddressCache::ResolveIP(&resolved);
    server = resolved;
  }
  talk_base::Thread* thread = talk_base::Thread::Current();
  if (thread == nullptr || thread->socketserver() == nullptr) return;
  socket_ = thread->socketserver()->CreateAsyncSocket(server.family(), SOCK_STREAM);
  if (!socket_) return;
  if (settings_->use_tls()) {
    std::unique_ptr<talk_base::SSLAdapter> tls = talk_base::SSLAdapter::Create(std::move(socket_));
    tls_ = tls.get();
    socket_ = std::move(tls);
  }
  socket_->SignalReadEvent.connect(this, &XmppSocket::OnReadEvent);
  socket_->SignalWriteEvent.connect(this, &XmppSocket::OnWriteEvent);
  socket_->SignalConnectEvent.connect(this, &XmppSocket::OnConnectEvent);
  socket_->SignalCloseEvent.connect(this, &XmppSocket::OnCloseEvent);
}

XmppSocket::~XmppSocket() {
  Close();
  socket_.reset();
}

bool XmppSocket::Connect(const talk_base::SocketAddress& address) {
  // A failed resolution must never turn into a connect to 0.0.0.0.
  if (!socket_ || !talk_base::IPIsConnectable(address.ipaddr()) || address.port() == 0) {
    return false;
  }
  if (socket_->Connect(address) == 0) return true;
  return socket_->IsBlocking();
}

bool XmppSocket::Read(char* data, size_t length, size_t* read) {
  if (!socket_) return false;
  int received = socket_->Recv(data, length);
  if (received <= 0) return false;
  *read = static_cast<size_t>(received);
  return true;
}

bool XmppSocket::Write(const char* data, size_t length) {
  buffer_.WriteBytes(data, length);
  FlushOutput();
  return true;
}

bool XmppSocket::Close() {
  if (state_ != STATE_OPEN && state_ != STATE_TLS_CONNECTING && state_ != STATE_TLS_OPEN) {
    return false;
  }
  if (socket_->Close() != 0) return false;
  state_ = STATE_CLOSED;
  SignalSocketClosed();
  return true;
}

bool XmppSocket::StartTls(const std::string& domain) {
  if (!settings_->use_tls() || tls_ == nullptr) return false;
  // The handshake may end inside StartSSL when the server answers at once:
  // its connect event must already find the handshake state.
  State previous = state_;
  state_ = STATE_TLS_CONNECTING;
  if (tls_->StartSSL(domain.c_str()) != 0) {
    state_ = previous;
    return false;
  }
  return true;
}

void XmppSocket::OnReadEvent(talk_base::AsyncSocket*) { SignalSocketRead(); }

void XmppSocket::OnWriteEvent(talk_base::AsyncSocket*) { FlushOutput(); }

void XmppSocket::OnConnectEvent(talk_base::AsyncSocket*) {
  if (state_ == STATE_TLS_CONNECTING) {
    state_ = STATE_TLS_OPEN;
    SignalTlsConnected();
    FlushOutput();
  } else {
    state_ = STATE_OPEN;
    SignalSocketConnected();
  }
}

void XmppSocket::OnCloseEvent(talk_base::AsyncSocket*, int error) {
  if (state_ == STATE_TLS_CONNECTING) {
    // With TLS on, a failed handshake fails the attempt through the client.
    state_ = STATE_CLOSED;
    error_ = error != 0 ? error : ECONNRESET;
    SignalSocketClosed();
    return;
  }
  SignalPeerClosed(error);
}

void XmppSocket::FlushOutput() {
  if (!socket_) return;
  while (buffer_.Length() > 0) {
    int sent = socket_->Send(buffer_.Data(), buffer_.Length());
    if (sent <= 0) break;
    buffer_.Consume(static_cast<size_t>(sent));
  }
}

}  // namespace buzz
