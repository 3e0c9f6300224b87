// The OpenSSL client adapter: a BIO over AsyncSocket, handshake, verification.
#include "talk/base/ssladapter.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <climits>
#include <mutex>

namespace talk_base {
namespace {

// Runs a TLS client session over a wrapped socket: OpenSSL moves ciphertext through a custom BIO
// that calls the socket's Send and Recv, while callers exchange plaintext through the adapter.
// state_ picks the path: SSL_NONE passes data and events through, SSL_WAIT holds until the socket
// connects, SSL_CONNECTING lets read and write events drive the handshake, and SSL_ERROR lasts
// until Connect or Close. BeginSSL must succeed before ContinueSSL, which uses the session it
// creates. The CA path and the verification callback are shared by the whole process.
std::atomic<VerificationCallback> g_verify_callback{nullptr};

std::mutex& CAFileMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& CAFile() {
  static std::string path;
  return path;
}

// BIO methods that read and write through the wrapped AsyncSocket.
int BioWrite(BIO* bio, const char* buf, int len) {
  AsyncSocket* socket = static_cast<AsyncSocket*>(BIO_get_data(bio));
  BIO_clear_retry_flags(bio);
  int n = socket->Send(buf, static_cast<size_t>(len));
  // The retry flag makes SSL_get_error answer WANT_WRITE; without it a full socket buffer would
  // count as a broken connection and end the handshake.
  if (n < 0 && socket->IsBlocking()) BIO_set_retry_write(bio);
  return n;
}

int BioRead(BIO* bio, char* buf, int len) {
  AsyncSocket* socket = static_cast<AsyncSocket*>(BIO_get_data(bio));
  BIO_clear_retry_flags(bio);
  int n = socket->Recv(buf, static_cast<size_t>(len));
  if (n < 0 && socket->IsBlocking()) BIO_set_retry_read(bio);
  return n;
}

int BioPuts(BIO* bio, const char* str) { return BioWrite(bio, str, static_cast<int>(strlen(str))); }

// The handshake flushes its BIO and needs a positive answer. Nothing is buffered here, so a flush
// succeeds at once; other controls answer 0.
long BioCtrl(BIO*, int cmd, long, void*) { return cmd == BIO_CTRL_FLUSH ? 1 : 0; }

int BioCreate(BIO* bio) {
  BIO_set_init(bio, 1);
  return 1;
}

// Frees nothing: the BIO only borrows the socket, which belongs to the adapter.
int BioDestroy(BIO*) { return 1; }

BIO_METHOD* SocketBioMethod() {
  // Built once and shared by every BIO, since each BIO_get_new_index call uses up a type number.
  static BIO_METHOD* method = [] {
    BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "talk_base socket");
    BIO_meth_set_write(m, BioWrite);
    BIO_meth_set_read(m, BioRead);
    BIO_meth_set_puts(m, BioPuts);
    BIO_meth_set_ctrl(m, BioCtrl);
    BIO_meth_set_create(m, BioCreate);
    BIO_meth_set_destroy(m, BioDestroy);
    return m;
  }();
  return method;
}

}  // namespace

bool InitializeSSL(VerificationCallback callback) {
  g_verify_callback = callback;
  return OPENSSL_init_ssl(0, nullptr) == 1;
}

bool InitializeSSLThread() { return true; }

bool CleanupSSL() { return true; }

void SSLAdapter::SslFree::operator()(ssl_st* ssl) const { SSL_free(ssl); }
void SSLAdapter::SslCtxFree::operator()(ssl_ctx_st* ctx) const { SSL_CTX_free(ctx); }

std::unique_ptr<SSLAdapter> SSLAdapter::Create(std::unique_ptr<AsyncSocket> socket) {
  return std::make_unique<SSLAdapter>(std::move(socket));
}

SSLAdapter::SSLAdapter(std::unique_ptr<AsyncSocket> socket)
    : AsyncSocketAdapter(std::move(socket)) {}

SSLAdapter::~SSLAdapter() {
  *alive_ = false;
  Cleanup();
}

void SSLAdapter::SetTrustedCAFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(CAFileMutex());
  CAFile() = path;
}

int SSLAdapter::StartSSL(const char* hostname, bool) {
  // SSL_ERROR is refused here too: after a failure, Connect or Close has to reset the state first.
  if (state_ != SSL_NONE) return EALREADY;
  // Without a name there is nothing to check the certificate against.
  if (!hostname || !*hostname) return EINVAL;
  hostname_ = hostname;
  verify_result_ = X509_V_OK;
  if (socket()->GetState() != CS_CONNECTED) {
    state_ = SSL_WAIT;
    return 0;
  }
  int err = BeginSSL();
  // A setup failure is reported by the return value alone, with no close event, and the socket
  // stays open.
  if (err != 0) {
    Cleanup();
    state_ = SSL_NONE;
    return err;
  }
  // Can emit the connect or close event before StartSSL returns; a handshake failure here still
  // returns 0.
  ContinueSSL();
  return 0;
}

int SSLAdapter::BeginSSL() {
  ERR_clear_error();
  ctx_.reset(SSL_CTX_new(TLS_client_method()));
  if (!ctx_) return EPROTO;
  SSL_CTX_set_min_proto_version(ctx_.get(), TLS1_2_VERSION);
  std::string ca_file;
  {
    std::lock_guard<std::mutex> lock(CAFileMutex());
    // Copied under the lock, so the file is loaded without holding it. A later SetTrustedCAFile
    // affects only sessions begun after it.
    ca_file = CAFile();
  }
  int loaded = ca_file.empty() ? SSL_CTX_set_default_verify_paths(ctx_.get())
                               : SSL_CTX_load_verify_locations(ctx_.get(), ca_file.c_str(), nullptr);
  if (loaded != 1) return EPROTO;
  // Makes a bad chain or name fail the handshake itself; a client session otherwise carries on and
  // merely records the result.
  SSL_CTX_set_verify(ctx_.get(), SSL_VERIFY_PEER, nullptr);

  ssl_.reset(SSL_new(ctx_.get()));
  if (!ssl_) return EPROTO;
  // Partial writes let Send take less than it was given: of 40000 bytes it may return 16384, one
  // full record. The moving-buffer mode lets a blocked write be repeated from another address,
  // which OpenSSL otherwise rejects.
  SSL_set_mode(ssl_.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  // An IP literal is checked against the certificate's IP entries, a name
  // against its DNS names (and sent as the server name).
  X509_VERIFY_PARAM* param = SSL_get0_param(ssl_.get());
  // The parse doubles as the test for an IP literal. When it fails, hostname_ is treated as a name
  // and the error queue is emptied.
  if (X509_VERIFY_PARAM_set1_ip_asc(param, hostname_.c_str()) != 1) {
    ERR_clear_error();
    // A wildcard must fill a whole label; one with text beside the asterisk does not match.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (SSL_set1_host(ssl_.get(), hostname_.c_str()) != 1) return EINVAL;
    SSL_set_tlsext_host_name(ssl_.get(), hostname_.c_str());
  }
  BIO* bio = BIO_new(SocketBioMethod());
  if (!bio) return EPROTO;
  BIO_set_data(bio, socket());
  // The session takes over the BIO, one reference serving both directions, so freeing ssl_ frees
  // it too.
  SSL_set_bio(ssl_.get(), bio, bio);
  SSL_set_connect_state(ssl_.get());
  state_ = SSL_CONNECTING;
  return 0;
}

void SSLAdapter::ContinueSSL() {
  // SSL_get_error also looks at this thread's error queue, so an old entry left there could turn a
  // plain retry into a failure.
  ERR_clear_error();
  int rc = SSL_connect(ssl_.get());
  switch (SSL_get_error(ssl_.get(), rc)) {
    case SSL_ERROR_NONE: {
      verify_result_ = SSL_get_verify_result(ssl_.get());
      bool accepted = verify_result_ == X509_V_OK;
      VerificationCallback callback = g_verify_callback.load();
      // The callback runs only after OpenSSL has accepted the certificate, so it can narrow the
      // decision but not widen it.
      if (accepted && callback) {
        X509* cert = SSL_get1_peer_certificate(ssl_.get());
        accepted = cert && callback(cert);
        X509_free(cert);
      }
      if (!accepted) {
        Fail(EKEYREJECTED);
        return;
      }
      // Set before the signal, so a handler can call Send at once. Nothing touches the adapter
      // after the signal, as the handler may delete it.
      state_ = SSL_CONNECTED;
      SignalConnectEvent(this);
      return;
    }
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE:
      return;
    default:
      // Read before Fail, which frees the session holding it.
      verify_result_ = SSL_get_verify_result(ssl_.get());
      Fail(verify_result_ != X509_V_OK ? EKEYREJECTED : EPROTO);
      return;
  }
}

void SSLAdapter::Fail(int err) {
  // Set before the socket is closed, so that OnCloseEvent ignores a close event raised meanwhile
  // and the owner gets a single report.
  state_ = SSL_ERROR;
  Cleanup();
  socket()->Close();
  SetError(err);
  SignalCloseEvent(this, err);
}

void SSLAdapter::Cleanup() {
  ssl_.reset();
  ctx_.reset();
}

int SSLAdapter::Connect(const SocketAddress& addr) {
  // Only a failed state is reset. SSL_WAIT survives, so StartSSL may be called before Connect.
  if (state_ == SSL_ERROR) state_ = SSL_NONE;
  return AsyncSocketAdapter::Connect(addr);
}

bool SSLAdapter::ReadyForData() {
  if (state_ == SSL_CONNECTED) return true;
  // Before the handshake is done data waits; after a failure there is no connection.
  SetError(state_ == SSL_ERROR ? ENOTCONN : EWOULDBLOCK);
  return false;
}

int SSLAdapter::Result(int rc, bool reading) {
  switch (SSL_get_error(ssl_.get(), rc)) {
    case SSL_ERROR_NONE:
      return rc;
    // Either direction can want either event, since TLS may have to read in order to write; both
    // become EWOULDBLOCK.
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE:
      SetError(EWOULDBLOCK);
      return SOCKET_ERROR;
    case SSL_ERROR_ZERO_RETURN:
      if (reading) return 0;  // the peer ended the TLS session
      break;
    case SSL_ERROR_SYSCALL:
      // The connection ended under TLS without the peer's close-notify: the
      // data may have been cut short, so this is no clean end.
      break;
  }
  SetError(EPROTO);
  return SOCKET_ERROR;
}

int SSLAdapter::Send(const void* pv, size_t cb) {
  if (state_ == SSL_NONE) return AsyncSocketAdapter::Send(pv, cb);
  if (!ReadyForData()) return SOCKET_ERROR;
  if (cb == 0) return 0;
  ERR_clear_error();
  return Result(SSL_write(ssl_.get(), pv, static_cast<int>(cb)), false);
}

int SSLAdapter::Recv(void* pv, size_t cb) {
  if (state_ == SSL_NONE) return AsyncSocketAdapter::Recv(pv, cb);
  if (!ReadyForData()) return SOCKET_ERROR;
  if (cb == 0) return 0;
  ERR_clear_error();
  return Result(SSL_read(ssl_.get(), pv, static_cast<int>(cb)), true);
}

int SSLAdapter::Close() {
  // The close-notify needs the live session, so it goes out before Cleanup; an unfinished
  // handshake sends none.
  if (state_ == SSL_CONNECTED && ssl_) {
    ERR_clear_error();
    SSL_shutdown(ssl_.get());  // best effort: one close_notify, no waiting
  }
  Cleanup();
  state_ = SSL_NONE;
  return AsyncSocketAdapter::Close();
}

Socket::ConnState SSLAdapter::GetState() const {
  switch (state_) {
    case SSL_WAIT:
    case SSL_CONNECTING:
      return CS_CONNECTING;
    case SSL_ERROR:
      return CS_CLOSED;
    default:
      return AsyncSocketAdapter::GetState();
  }
}

void SSLAdapter::OnConnectEvent(AsyncSocket* socket) {
  if (state_ == SSL_NONE) {
    AsyncSocketAdapter::OnConnectEvent(socket);
    return;
  }
  if (state_ != SSL_WAIT) return;
  int err = BeginSSL();
  if (err != 0) {
    // No caller is waiting for a return value here, so the error goes out as a close event.
    Fail(err);
    return;
  }
  ContinueSSL();
}

void SSLAdapter::OnReadEvent(AsyncSocket* socket) {
  if (state_ == SSL_CONNECTING) {
    ContinueSSL();
  } else if (state_ == SSL_NONE) {
    AsyncSocketAdapter::OnReadEvent(socket);
  } else if (state_ == SSL_CONNECTED) {
    // A record is decrypted whole: what a short read leaves of it waits
    // inside TLS, where the socket sees nothing. The read event is repeated
    // while the reader keeps taking from it.
    const std::shared_ptr<bool> alive = alive_;
    // INT_MAX lets the first pass through. With 16000 bytes decrypted and 4000 read per event,
    // pending goes 12000, 8000, 4000, 0 and the loop ends; a handler that reads nothing leaves it
    // at 12000, which also ends it.
    int last_pending = INT_MAX;
    while (true) {
      AsyncSocketAdapter::OnReadEvent(socket);
      // The local copy of alive_ is tested first because the members are gone if the handler
      // deleted the adapter.
      if (!*alive || state_ != SSL_CONNECTED || !ssl_) return;
      const int pending = SSL_pending(ssl_.get());
      if (pending <= 0 || pending >= last_pending) return;
      last_pending = pending;
    }
  }
}

void SSLAdapter::OnWriteEvent(AsyncSocket* socket) {
  if (state_ == SSL_CONNECTING) {
    ContinueSSL();
  } else if (state_ == SSL_NONE || state_ == SSL_CONNECTED) {
    AsyncSocketAdapter::OnWriteEvent(socket);
  }
}

void SSLAdapter::OnCloseEvent(AsyncSocket* socket, int err) {
  if (state_ == SSL_WAIT || state_ == SSL_CONNECTING) {
    // The connection went away before the handshake ended.
    state_ = SSL_ERROR;
    Cleanup();
    // An orderly close is still a failure at this stage, so 0 is reported as ECONNRESET.
    int reported = err != 0 ? err : ECONNRESET;
    SetError(reported);
    SignalCloseEvent(this, reported);
    return;
  }
  if (state_ == SSL_ERROR) return;
  if (state_ == SSL_CONNECTED && err == 0 &&
      !(ssl_ && (SSL_get_shutdown(ssl_.get()) & SSL_RECEIVED_SHUTDOWN))) {
    // Closed without the peer's close-notify: what came may be cut short.
    err = EPROTO;
    SetError(err);
  }
  AsyncSocketAdapter::OnCloseEvent(socket, err);
}

}  // namespace talk_base
