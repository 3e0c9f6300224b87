// TLS over an AsyncSocket with OpenSSL: non-blocking handshake, verified chain and host name.
#ifndef TALK_BASE_SSLADAPTER_H_
#define TALK_BASE_SSLADAPTER_H_

#include <memory>
#include <string>

#include "talk/base/asyncsocket.h"

struct ssl_st;
struct ssl_ctx_st;

namespace talk_base {

// A further check of a server certificate (an X509*) that passed the chain
// and host-name verification; returning false refuses it. It cannot accept
// a certificate that failed verification.
using VerificationCallback = bool (*)(void* cert);

// Prepares the library; |callback| (may be nullptr) is used by every adapter.
bool InitializeSSL(VerificationCallback callback = nullptr);
bool InitializeSSLThread();
bool CleanupSSL();

// A socket that passes data through until StartSSL, and then speaks TLS as
// a client. The server's certificate chain is verified against the system's
// trust store (or the CA file given to SetTrustedCAFile), and the
// certificate must be issued for the host name given to StartSSL. The
// connect event comes when the handshake is done; a failed handshake or
// check closes the socket and gives a close event with EKEYREJECTED
// (certificate refused) or EPROTO (other TLS failure). A connection that
// ends without the peer's TLS close-notify is an error too (EPROTO on the
// read and the close event), not a clean end.
class SSLAdapter : public AsyncSocketAdapter {
 public:
  // Wraps |socket|.
  static std::unique_ptr<SSLAdapter> Create(std::unique_ptr<AsyncSocket> socket);
  explicit SSLAdapter(std::unique_ptr<AsyncSocket> socket);
  ~SSLAdapter() override;

  // Starts TLS with |hostname| as the expected server name: at once on a
  // connected socket, otherwise as soon as the connection stands. Returns 0,
  // or an errno when it cannot start (EINVAL: no host name; EALREADY: started).
  // |restartable| is accepted for compatibility; a closed adapter can always start again.
  int StartSSL(const char* hostname, bool restartable = false);

  // Trusts only the CA certificates in |path| (PEM) from now on; the empty
  // text goes back to the system's trust store. For tests and private services.
  static void SetTrustedCAFile(const std::string& path);

  // The X509 verification result of the last handshake (0: X509_V_OK).
  long verify_result() const { return verify_result_; }

  int Connect(const SocketAddress& addr) override;
  int Send(const void* pv, size_t cb) override;
  int Recv(void* pv, size_t cb) override;
  int Close() override;
  ConnState GetState() const override;

 protected:
  void OnConnectEvent(AsyncSocket* socket) override;
  void OnReadEvent(AsyncSocket* socket) override;
  void OnWriteEvent(AsyncSocket* socket) override;
  void OnCloseEvent(AsyncSocket* socket, int err) override;

 private:
  enum SSLState { SSL_NONE, SSL_WAIT, SSL_CONNECTING, SSL_CONNECTED, SSL_ERROR };
  struct SslFree {
    void operator()(ssl_st* ssl) const;
  };
  struct SslCtxFree {
    void operator()(ssl_ctx_st* ctx) const;
  };

  // Sets the session up and starts the handshake; an errno when it cannot.
  int BeginSSL();
  // Drives the handshake; ends it with Fail or the connect event.
  void ContinueSSL();
  // True in TLS; otherwise sets the error (EWOULDBLOCK before the handshake
  // is done, ENOTCONN after a failure).
  bool ReadyForData();
  // Turns the return value of SSL_read or SSL_write into ours.
  int Result(int rc, bool reading);
  // Ends a failed handshake: closes the socket and reports the close.
  void Fail(int err);
  void Cleanup();

  SSLState state_ = SSL_NONE;
  std::string hostname_;
  std::unique_ptr<ssl_ctx_st, SslCtxFree> ctx_;
  std::unique_ptr<ssl_st, SslFree> ssl_;
  long verify_result_ = 0;
  // Cleared by the destructor, so that a loop that emits signals can tell
  // whether a handler deleted the adapter.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace talk_base

#endif  // TALK_BASE_SSLADAPTER_H_
