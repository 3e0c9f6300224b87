// TLS against a real OpenSSL server on loopback, with a CA and certificates made by the test.
#include "talk/base/ssladapter.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "talk/base/physicalsocketserver.h"

namespace talk_base {
namespace {

// Tests the SSL adapter as a client of an OpenSSL echo server on loopback: which certificates it
// accepts, how TLS starts on an open connection, and how data and the end of a session are
// reported. The suite shares one Pki, whose CA files feed the adapter's static trust setting and
// whose server certificate TlsServer presents. A test that needs a given CA names its file before
// StartSSL, and TearDown sets the trust anew. The server answers on its own thread, while the test
// thread drives the client's socket events through RunUntil and waits on the counters and text
// that Client keeps.
struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Must return void, because ASSERT_NE does a plain return on failure.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  // Without a configuration database a value cannot refer to other sections, so all of it has to
  // stand in |value|.
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  ASSERT_NE(nullptr, ext) << value;
  // X509_add_ext stores a copy, placed at the end for -1, so |ext| itself still has to be freed
  // here.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for |key| named |cn|, signed by |issuer| (itself when null).
Cert MakeCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuer_key, bool ca,
              const char* alt_names) {
  // The counter runs on across calls, so certificates from one issuer get different serial
  // numbers.
  static int serial = 1;
  Cert cert(X509_new());
  // The version field counts from zero: 2 means X.509 v3, the version that has extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
  // Valid from one hour before now until 24 hours after it; the hour behind leaves room for a
  // clock that steps back a little.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  // This is the certificate's own name object, not a copy, so adding the entry changes the
  // certificate in place.
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn),
                             -1, -1, 0);
  // Has to follow the CN entry: a self-signed certificate copies its issuer name from |name|,
  // which is empty before that.
  X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer ? issuer : cert.get();
  if (ca) {
    AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE");
    AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    // Only this branch reads |alt_names|, so the calls that make a CA may pass null.
    AddExtension(cert.get(), signer, NID_subject_alt_name, alt_names);
  }
  // Signing comes last, since the signature covers the names, dates, key and extensions set above.
  // Without an issuer key the certificate's own key signs it.
  X509_sign(cert.get(), issuer_key ? issuer_key : key, EVP_sha256());
  return cert;
}

// A CA, a second CA nobody trusts, and a server certificate for
// "localhost" and 127.0.0.1 from the first; the CAs are written to files.
class Pki {
 public:
  Pki() {
    std::string tmpl = testing::TempDir() + "ssladapter_XXXXXX";
    // mkdtemp writes the unique suffix over the X's in |tmpl|, so it needs a writable buffer, not
    // a literal.
    dir_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
    ca_key_.reset(EVP_EC_gen("P-256"));
    ca_ = MakeCert(ca_key_.get(), "Test Root", nullptr, nullptr, true, nullptr);
    // This root signs nothing but itself, so a client that trusts only its file cannot build a
    // chain for the server certificate.
    other_key_.reset(EVP_EC_gen("P-256"));
    other_ca_ = MakeCert(other_key_.get(), "Other Root", nullptr, nullptr, true, nullptr);
    server_key_.reset(EVP_EC_gen("P-256"));
    // Needs the first CA complete, as it takes the issuer name and the signing key from it.
    server_ = MakeCert(server_key_.get(), "localhost", ca_.get(), ca_key_.get(), false,
                       "DNS:localhost,IP:127.0.0.1");
    ca_file_ = Write("ca.pem", ca_.get());
    other_ca_file_ = Write("other.pem", other_ca_.get());
  }
  ~Pki() {
    // rmdir removes only an empty directory, so the files go first.
    std::remove(ca_file_.c_str());
    std::remove(other_ca_file_.c_str());
    rmdir(dir_.c_str());
  }
  const std::string& ca_file() const { return ca_file_; }
  const std::string& other_ca_file() const { return other_ca_file_; }
  X509* server_cert() const { return server_.get(); }
  EVP_PKEY* server_key() const { return server_key_.get(); }

 private:
  std::string Write(const char* name, X509* cert) {
    std::string path = dir_ + "/" + name;
    FILE* f = std::fopen(path.c_str(), "w");
    if (f) {
      PEM_write_X509(f, cert);
      std::fclose(f);
    }
    return path;
  }
  std::string dir_, ca_file_, other_ca_file_;
  Key ca_key_, other_key_, server_key_;
  Cert ca_, other_ca_, server_;
};

// A blocking TLS echo server on its own thread. With |plain_first| it first
// echoes one plain line, then starts TLS (as after a STARTTLS exchange).
class TlsServer {
 public:
  // How the server ends a session: echo until the client closes, or send one
  // line and close, with or without its TLS close-notify first.
  enum Ending { kEcho, kLineThenCloseNotify, kLineThenTruncate };

  // The socket is listening before the constructor returns, so a client may connect to port() at
  // once, even if the thread has not reached accept yet.
  TlsServer(const Pki& pki, bool plain_first, Ending ending = kEcho)
      : plain_first_(plain_first), ending_(ending) {
    ctx_ = SSL_CTX_new(TLS_server_method());
    // The context takes its own references to the certificate and key; the Pki goes on owning its
    // own.
    SSL_CTX_use_certificate(ctx_, pki.server_cert());
    SSL_CTX_use_PrivateKey(ctx_, pki.server_key());
    listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in |addr| is still 0, so the kernel picks a free one, and getsockname below reads
    // back which.
    bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    listen(listen_fd_, 1);
    socklen_t len = sizeof(addr);
    getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TlsServer() {
    // The join has to come first, because Serve uses the listening socket and the context until it
    // returns. It handles one connection, and a client that never connects or falls silent runs
    // into the 10 second limits there.
    thread_.join();
    close(listen_fd_);
    SSL_CTX_free(ctx_);
  }
  int port() const { return port_; }
  bool handshake_ok() const { return handshake_ok_; }

 private:
  void Serve() {
    pollfd pfd = {listen_fd_, POLLIN, 0};
    if (poll(&pfd, 1, 10000) != 1) return;
    int fd = accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) return;
    // Bounds each read on this connection, in the plain phase and under TLS: when it expires, the
    // read fails and its loop ends.
    timeval tv = {10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    if (plain_first_) {
      std::string line;
      char c;
      // Reads byte by byte so that nothing after the newline is taken off the socket: what follows
      // is the client's handshake, which SSL_accept must find there. A line without a newline is
      // cut at 64 bytes.
      while (line.size() < 64 && read(fd, &c, 1) == 1) {
        line += c;
        if (c == '\n') break;
      }
      if (write(fd, line.data(), line.size()) < 0) line.clear();
    }
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, fd);
    // SSL_accept runs for every ending, as it is the left operand. With kEcho the whole condition
    // is false even after a good handshake, so the else branch asks OpenSSL whether the handshake
    // finished; a failed one enters neither branch.
    if (SSL_accept(ssl) == 1 && ending_ != kEcho) {
      handshake_ok_ = true;
      SSL_write(ssl, "bye\n", 4);
      // SSL_shutdown sends the close-notify. Without it the client sees just the TCP connection
      // end, which is how a truncated stream looks.
      if (ending_ == kLineThenCloseNotify) SSL_shutdown(ssl);
    } else if (SSL_is_init_finished(ssl)) {
      // Set before the first echo, so a client that has received its echo can count on reading
      // true.
      handshake_ok_ = true;
      char buf[1024];
      int n;
      while ((n = SSL_read(ssl, buf, sizeof(buf))) > 0) SSL_write(ssl, buf, n);
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    close(fd);
  }

  bool plain_first_;
  Ending ending_;
  SSL_CTX* ctx_;
  int listen_fd_;
  int port_ = 0;
  // Written by the server thread and read by the test thread while both run.
  std::atomic<bool> handshake_ok_{false};
  std::thread thread_;
};

// Records the adapter's events and what it reads.
class Client : public sigslot::has_slots<> {
 public:
  explicit Client(SocketServer* ss) : ss_(ss), socket(SSLAdapter::Create(ss->CreateAsyncSocket(SOCK_STREAM))) {
    socket->SignalConnectEvent.connect(this, &Client::OnConnect);
    socket->SignalReadEvent.connect(this, &Client::OnRead);
    socket->SignalCloseEvent.connect(this, &Client::OnClose);
  }
  // Serves the socket server until |done| (bounded in real time for a failing test).
  bool RunUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // |done| is tested before the first wait, so a condition that already holds returns true
    // without serving an event.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The short wait brings the loop back to |done| and the deadline even when no event arrives.
      ss_->Wait(10, true);
    }
    return true;
  }
  bool SendAll(const std::string& text) {
    // A partial write counts as failure; the rest is not sent again.
    return socket->Send(text.data(), text.size()) == static_cast<int>(text.size());
  }

  SocketServer* ss_;
  std::unique_ptr<SSLAdapter> socket;
  int connects = 0, closes = 0, close_error = 0;
  // The result and error of the last Recv that gave no data (1: none yet).
  int end_result = 1, end_error = 0;
  std::string data;
  // When set, each read event reads at most this many bytes, once.
  size_t read_once = 0;

 private:
  void OnConnect(AsyncSocket*) { ++connects; }
  void OnRead(AsyncSocket*) {
    char buf[1024];
    int n;
    // In this mode an end or an error is not recorded, so a test that looks at |end_result| must
    // leave |read_once| at 0.
    if (read_once) {
      n = socket->Recv(buf, std::min(read_once, sizeof(buf)));
      if (n > 0) data.append(buf, n);
      return;
    }
    while ((n = socket->Recv(buf, sizeof(buf))) > 0) data.append(buf, n);
    // EWOULDBLOCK only means that the data has run out for now, so |end_result| keeps its 1. A 0
    // is an orderly end, and a negative result with another error is a failure.
    if (n == 0 || socket->GetError() != EWOULDBLOCK) {
      end_result = n;
      end_error = n == 0 ? 0 : socket->GetError();
    }
  }
  void OnClose(AsyncSocket*, int err) {
    ++closes;
    close_error = err;
  }
};

class SSLAdapterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The test server writes with plain write(2) to clients that may have hung up.
    signal(SIGPIPE, SIG_IGN);
    ASSERT_TRUE(InitializeSSL());
    pki_ = new Pki();
  }
  static void TearDownTestSuite() {
    delete pki_;
    pki_ = nullptr;
  }
  void TearDown() override { SSLAdapter::SetTrustedCAFile(""); }

  static Pki* pki_;
  // Made anew for each test. Clients are locals of the test body, so they are gone before the
  // socket server they point to.
  PhysicalSocketServer ss_;
};

Pki* SSLAdapterTest::pki_ = nullptr;

TEST_F(SSLAdapterTest, TheRightNameUnderATrustedCAConnectsAndOthersAreRefused) {
  struct Case {
    const char* host;
    bool trust_test_ca;
    bool connects;
    long verify_result;
  };
  // Each refused case differs from an accepted one in one point: the name, the address or the
  // trusted root.
  for (const Case& c : {Case{"localhost", true, true, X509_V_OK},
                        Case{"127.0.0.1", true, true, X509_V_OK},
                        Case{"other.test", true, false, X509_V_ERR_HOSTNAME_MISMATCH},
                        Case{"127.0.0.2", true, false, X509_V_ERR_IP_ADDRESS_MISMATCH},
                        Case{"localhost", false, false, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY}}) {
    SCOPED_TRACE(std::string(c.host) + (c.trust_test_ca ? " trusted CA" : " unknown CA"));
    SSLAdapter::SetTrustedCAFile(c.trust_test_ca ? pki_->ca_file() : pki_->other_ca_file());
    // Declared before the client and so destroyed after it: the client is already gone when the
    // destructor joins the server thread.
    TlsServer server(*pki_, false);
    Client client(&ss_);
    // Before Connect, StartSSL only asks for TLS to follow. The connect event then stands for a
    // verified handshake, not for an open TCP connection.
    ASSERT_EQ(0, client.socket->StartSSL(c.host));
    EXPECT_EQ(Socket::CS_CONNECTING, client.socket->GetState());
    // The host given to StartSSL is checked against the certificate and not dialled: every case
    // connects to 127.0.0.1.
    ASSERT_EQ(0, client.socket->Connect(SocketAddress("127.0.0.1", server.port())));
    // Either event ends the wait, so a refusal shows up as a close and not as a time-out of the
    // test.
    ASSERT_TRUE(client.RunUntil([&] { return client.connects + client.closes > 0; }));
    EXPECT_EQ(c.verify_result, client.socket->verify_result());
    if (c.connects) {
      EXPECT_EQ(1, client.connects);
      EXPECT_EQ(Socket::CS_CONNECTED, client.socket->GetState());
      ASSERT_TRUE(client.SendAll("ping over tls"));
      ASSERT_TRUE(client.RunUntil([&] { return client.data == "ping over tls"; }));
      EXPECT_TRUE(server.handshake_ok());
      client.socket->Close();
    } else {
      // A refusal gives one close event with EKEYREJECTED and no connect event, and Send fails
      // afterwards, so no data goes to an unverified peer.
      EXPECT_EQ(0, client.connects);
      EXPECT_EQ(1, client.closes);
      EXPECT_EQ(EKEYREJECTED, client.close_error);
      EXPECT_EQ(Socket::CS_CLOSED, client.socket->GetState());
      EXPECT_EQ(SOCKET_ERROR, client.socket->Send("x", 1));
      // SSL_accept needs the client's last handshake message, which a client that refuses the
      // certificate does not send.
      EXPECT_FALSE(server.handshake_ok());
    }
  }
}

TEST_F(SSLAdapterTest, TheSystemTrustStoreDoesNotKnowTheTestCA) {
  TlsServer server(*pki_, false);
  Client client(&ss_);
  // The certificate carries this name, so the refusal has to come from the unknown root.
  ASSERT_EQ(0, client.socket->StartSSL("localhost"));
  ASSERT_EQ(0, client.socket->Connect(SocketAddress("127.0.0.1", server.port())));
  ASSERT_TRUE(client.RunUntil([&] { return client.connects + client.closes > 0; }));
  EXPECT_EQ(0, client.connects);
  EXPECT_EQ(EKEYREJECTED, client.close_error);
  EXPECT_NE(X509_V_OK, client.socket->verify_result());
}

TEST_F(SSLAdapterTest, PlainUntilStartSSLThenTLSOnTheOpenConnection) {
  SSLAdapter::SetTrustedCAFile(pki_->ca_file());
  TlsServer server(*pki_, true);
  Client client(&ss_);
  ASSERT_EQ(0, client.socket->Connect(SocketAddress("127.0.0.1", server.port())));
  // Without StartSSL the connect event reports the plain TCP connection.
  ASSERT_TRUE(client.RunUntil([&] { return client.connects == 1; }));
  ASSERT_TRUE(client.SendAll("starttls\n"));
  // The whole plain echo has to be read before StartSSL, or its remaining bytes would be taken for
  // handshake records.
  ASSERT_TRUE(client.RunUntil([&] { return client.data == "starttls\n"; }));

  EXPECT_EQ(EINVAL, client.socket->StartSSL(""));  // no name, nothing to verify against
  ASSERT_EQ(0, client.socket->StartSSL("localhost"));
  // Both errors come back as the return value itself. Neither failed call disturbs the socket: the
  // handshake begun by the call between them still completes.
  EXPECT_EQ(EALREADY, client.socket->StartSSL("localhost"));
  // |connects| is already 1 from the plain connection, so the sum must pass 1: a handshake makes
  // |connects| 2, a refusal makes |closes| 1.
  ASSERT_TRUE(client.RunUntil([&] { return client.connects + client.closes > 1; }));
  EXPECT_EQ(2, client.connects);
  ASSERT_TRUE(client.SendAll("secret"));
  ASSERT_TRUE(client.RunUntil([&] { return client.data == "starttls\nsecret"; }));
}

TEST_F(SSLAdapterTest, AReadShorterThanARecordGetsTheRestOnLaterReadEvents) {
  SSLAdapter::SetTrustedCAFile(pki_->ca_file());
  TlsServer server(*pki_, false);
  Client client(&ss_);
  ASSERT_EQ(0, client.socket->StartSSL("localhost"));
  ASSERT_EQ(0, client.socket->Connect(SocketAddress("127.0.0.1", server.port())));
  ASSERT_TRUE(client.RunUntil([&] { return client.connects == 1; }));
  // The echo comes back in records longer than one read: the rest of a
  // record waits decrypted inside TLS, with nothing left on the socket.
  client.read_once = 100;
  // At 100 bytes an event, 600 bytes take at least six read events, though the socket itself may
  // turn readable just once; the adapter has to raise the others.
  const std::string text(600, 'x');
  ASSERT_TRUE(client.SendAll(text));
  // Waits for the size and compares the text afterwards, so wrong or repeated bytes fail at once
  // on their content.
  EXPECT_TRUE(client.RunUntil([&] { return client.data.size() >= text.size(); }));
  EXPECT_EQ(text, client.data);
  client.socket->Close();
}

TEST_F(SSLAdapterTest, AnEndWithoutCloseNotifyIsAnErrorAndOneWithItIsClean) {
  SSLAdapter::SetTrustedCAFile(pki_->ca_file());
  for (bool notify : {true, false}) {
    SCOPED_TRACE(notify ? "close-notify" : "truncated");
    TlsServer server(*pki_, false,
                     notify ? TlsServer::kLineThenCloseNotify : TlsServer::kLineThenTruncate);
    Client client(&ss_);
    ASSERT_EQ(0, client.socket->StartSSL("localhost"));
    ASSERT_EQ(0, client.socket->Connect(SocketAddress("127.0.0.1", server.port())));
    // The line alone is not enough, since the end may show in a later Recv or as a close event; 1
    // is the start value of |end_result|, meaning that no end was seen.
    ASSERT_TRUE(client.RunUntil([&] { return client.data == "bye\n" &&
                                             (client.end_result != 1 || client.closes > 0); }));
    // Let the close event come too, if one is coming.
    client.RunUntil([&] { return client.closes > 0; });
    // The wait above may run its full 10 seconds without a close event. |close_error| then still
    // holds its initial 0, so the check accepts no event as well as one without an error.
    if (notify) {
      EXPECT_EQ(client.end_result, 0);
      EXPECT_EQ(client.close_error, 0);
    } else {
      // Either the read or the close reports the error; neither reports a clean end.
      EXPECT_NE(client.end_result, 0);
      // A |close_error| of 0 says something only if the event came.
      if (client.closes > 0) {
        EXPECT_NE(client.close_error, 0);
      }
      // An |end_result| still at 1 is not 0 either, so the check above would accept it; this one
      // wants a real error from Recv or from the close.
      EXPECT_TRUE(client.end_result == -1 || client.close_error != 0);
    }
    client.socket->Close();
  }
}

// A further check may refuse a certificate that passed verification.
bool RefuseAll(void*) { return false; }

TEST_F(SSLAdapterTest, AVerificationCallbackCanOnlyRefuse) {
  // With this CA trusted and a matching name the connection would succeed, so the callback alone
  // causes the refusal.
  SSLAdapter::SetTrustedCAFile(pki_->ca_file());
  ASSERT_TRUE(InitializeSSL(&RefuseAll));
  TlsServer server(*pki_, false);
  Client client(&ss_);
  ASSERT_EQ(0, client.socket->StartSSL("localhost"));
  ASSERT_EQ(0, client.socket->Connect(SocketAddress("127.0.0.1", server.port())));
  ASSERT_TRUE(client.RunUntil([&] { return client.connects + client.closes > 0; }));
  // The callback belongs to the process, not to this client; left in place it would refuse good
  // certificates in any test run later.
  ASSERT_TRUE(InitializeSSL());
  EXPECT_EQ(0, client.connects);
  EXPECT_EQ(EKEYREJECTED, client.close_error);
}

}  // namespace
}  // namespace talk_base
