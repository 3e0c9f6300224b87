// An in-memory client socket for tests that drive the client byte by byte.
#ifndef XMPP_TESTS_MEMORYSOCKET_H_
#define XMPP_TESTS_MEMORYSOCKET_H_

#include <algorithm>
#include <string>
#include <vector>

#include "talk/base/socketaddress.h"
#include "xmpp/asyncsocket.h"

namespace buzz {

// Records what the client writes and serves what the test feeds it. The
// test decides when the connection stands (Connected) and what arrives (Feed).
class MemorySocket : public AsyncSocket {
 public:
  // Shared with the test, which keeps reading it after the client deleted the socket.
  struct Record {
    std::vector<std::string> writes;
    std::vector<talk_base::SocketAddress> connects;
    int closes = 0;
    bool deleted = false;
    std::string tls_domain;
  };

  explicit MemorySocket(Record* record, bool accept_connect = true)
      : record_(record), accept_connect_(accept_connect) {}
  ~MemorySocket() override { record_->deleted = true; }

  State state() override { return state_; }
  Error error() override { return ERROR_NONE; }
  int GetError() override { return 0; }

  bool Connect(const talk_base::SocketAddress& address) override {
    record_->connects.push_back(address);
    return accept_connect_;
  }
  bool Read(char* data, size_t length, size_t* read) override {
    if (inbound_.empty()) return false;
    *read = std::min(length, inbound_.size());
    inbound_.copy(data, *read);
    inbound_.erase(0, *read);
    return true;
  }
  bool Write(const char* data, size_t length) override {
    record_->writes.emplace_back(data, length);
    return true;
  }
  bool Close() override {
    if (state_ != STATE_OPEN && state_ != STATE_TLS_OPEN) return false;
    state_ = STATE_CLOSED;
    ++record_->closes;
    SignalSocketClosed();
    return true;
  }
  // Refused unless the test allows TLS; then the handshake ends at once
  // (inside the call) or when the test calls TlsDone.
  bool StartTls(const std::string& domain) override {
    if (tls_ == kNoTls) return false;
    record_->tls_domain = domain;
    state_ = STATE_TLS_CONNECTING;
    if (tls_ == kTlsAtOnce) TlsDone();
    return true;
  }
  void TlsDone() {
    state_ = STATE_TLS_OPEN;
    SignalTlsConnected();
  }
  enum Tls { kNoTls, kTlsAtOnce, kTlsLater };
  void set_tls(Tls tls) { tls_ = tls; }

  // The connection stands.
  void Connected() {
    state_ = STATE_OPEN;
    SignalSocketConnected();
  }
  // Bytes arrive, all waiting at once.
  void Feed(const std::string& bytes) {
    inbound_ += bytes;
    SignalSocketRead();
  }

 private:
  Record* const record_;
  const bool accept_connect_;
  State state_ = STATE_CLOSED;
  Tls tls_ = kNoTls;
  std::string inbound_;
};

}  // namespace buzz

#endif  // XMPP_TESTS_MEMORYSOCKET_H_
