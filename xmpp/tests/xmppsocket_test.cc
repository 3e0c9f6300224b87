// The client's socket on loopback: buffered writes, refused calls, and TLS against a peer of the test's own.
#include "xmpp/xmppsocket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "talk/base/resolver.h"
#include "talk/base/ssladapter.h"
#include "xmpp/serveraddresscache.h"
#include "xmpp/tests/servicesession.h"
#include "xmpp/tests/testpki.h"

namespace buzz {
namespace {

// A TLS server on 127.0.0.1 for one connection: reads the client's stream
// header and login element, answers with |reply|, then reads to the end.
class TlsPeer {
 public:
  // Any failure here leaves port_ at 0, which is the value the tests check before they go on. The
  // thread starts last, once the context and the port are set, and it captures this, so the object
  // must stay in place until the thread is joined.
  TlsPeer(const TestPki& pki, const std::string& reply) : reply_(reply) {
    listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(addr);
    // The port in addr is still 0, so bind lets the kernel choose a free one, and getsockname then
    // reads back which one it was. Listening starts before the thread does, so a client that
    // connects early waits in the backlog.
    if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        listen(listen_fd_, 1) != 0 ||
        getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
      return;
    }
    port_ = ntohs(addr.sin_port);
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_file(ctx_, pki.Path("server.pem").c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx_, pki.Path("server.key").c_str(), SSL_FILETYPE_PEM) != 1) {
      port_ = 0;
      return;
    }
    thread_ = std::thread([this] { Serve(); });
  }
  ~TlsPeer() {
    // Serve uses ctx_ and listen_fd_, so the thread has to end before either is released. It is
    // not joinable after Join, or when the constructor returned early.
    if (thread_.joinable()) thread_.join();
    if (ctx_) SSL_CTX_free(ctx_);
    close(listen_fd_);
  }

  int port() const { return port_; }
  // Waits for the connection to end; then the results below are final.
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  // Serve writes this and received_ on its own thread without a lock, so call Join before reading
  // either.
  bool handshake_ok() const { return handshake_ok_; }
  const std::string& received() const { return received_; }

 private:
  void Serve() {
    pollfd p{listen_fd_, POLLIN, 0};
    // The wait is bounded to 10 seconds, so Join returns even if no client connects. handshake_ok_
    // then keeps its false.
    if (poll(&p, 1, 10000) != 1) return;
    int fd = accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) return;
    timeval timeout{10, 0};
    // Bounds the blocking reads inside SSL_accept and SSL_read, so a silent client cannot hold the
    // thread, and with it Join, for good.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, fd);
    handshake_ok_ = SSL_accept(ssl) == 1;
    bool replied = false;
    char buffer[4096];
    // After a failed handshake the loop is skipped and received_ stays empty, which the wrong-name
    // test relies on.
    while (handshake_ok_) {
      int n = SSL_read(ssl, buffer, sizeof(buffer));
      if (n <= 0) break;
      received_.append(buffer, n);
      // The search covers the whole text so far, because the closing tag may be split between two
      // reads. The tag stays in received_ afterwards, so replied is what keeps the answer from
      // being sent again on the next read.
      if (!replied && received_.find("</ravlenauth>") != std::string::npos) {
        SSL_write(ssl, reply_.data(), static_cast<int>(reply_.size()));
        replied = true;
      }
      // Stopping at the end tag spares the peer a wait for the client to close the connection.
      if (received_.find("</stream:stream>") != std::string::npos) break;
    }
    SSL_free(ssl);
    close(fd);
  }

  const std::string reply_;
  int listen_fd_ = -1;
  int port_ = 0;
  SSL_CTX* ctx_ = nullptr;
  std::thread thread_;
  bool handshake_ok_ = false;
  std::string received_;
};

// The stream element is left open, since the success element follows inside it in the same reply.
constexpr char kServerHeaderForTls[] =
    "<stream:stream xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\" "
    "from=\"game.test\" id=\"t1\" version=\"1.0\">";

std::string SuccessForTls() {
  return "<success xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"><jid>alice@game.test/Tarsu</jid>"
         "</success>";
}

class XmppSocketTest : public ServiceSessionTest {
 protected:
  // resolver_ knows one name, so a host such as nowhere.test fails to resolve. The address cache
  // is static and could still hold an answer from an earlier test, hence the clearing.
  XmppSocketTest() : scoped_(&resolver_) {
    talk_base::InitializeSSL();
    talk_base::IPAddress loopback;
    talk_base::IPFromString("127.0.0.1", &loopback);
    resolver_.AddHost("tls.game.test", {loopback});
    talk_base::ServerAddressCache::clearCache();
  }
  ~XmppSocketTest() override {
    // The CA path and the address cache outlive the fixture. Left alone, the path set by UseTls
    // and the cached addresses would carry over into the next test.
    talk_base::SSLAdapter::SetTrustedCAFile("");
    talk_base::ServerAddressCache::clearCache();
  }

  // TLS use on, to |host| at the peer's port, trusting the test's CA.
  void UseTls(const TestPki& pki, const std::string& host, int port) {
    // This replaces the whole of settings_, so TLS has to be switched on after it. The peer must
    // already exist, as its port is known only once it listens.
    settings_ = AliceSettings(talk_base::SocketAddress(host, port));
    settings_.set_use_tls(true);
    talk_base::SSLAdapter::SetTrustedCAFile(pki.Path("ca.pem"));
  }

  // Declared before scoped_, which points to it: members are built in this order and destroyed in
  // reverse, so the resolver outlives its registration.
  talk_base::MapResolver resolver_;
  talk_base::ScopedResolver scoped_;
};

TEST_F(XmppSocketTest, TlsStartsAfterConnectAndOneHeaderFollowsTheHandshake) {
  TestPki pki("tls.game.test");
  ASSERT_TRUE(pki.ok());
  TlsPeer peer(pki, std::string(kServerHeaderForTls) + SuccessForTls());
  ASSERT_NE(peer.port(), 0);
  UseTls(pki, "tls.game.test", peer.port());
  Login();
  // State 4 or a closed peer also ends the wait, so a failed login shows up in the next assertion
  // instead of running into the time limit.
  ASSERT_TRUE(RunUntil([&] { return Reached(3) || Reached(4) || peer_closed_ > 0; }));
  ASSERT_EQ(states_, std::vector<int>({1, 2, 3}));
  EXPECT_EQ(socket_->state(), AsyncSocket::STATE_TLS_OPEN);
  EXPECT_TRUE(client()->engine()->IsEncrypted());
  EXPECT_EQ(client()->jid().Str(), "alice@game.test/Tarsu");
  EXPECT_EQ(first_write_, AliceFirstWrite());

  // Disconnect comes before Join because the end tag it sends is what lets the peer's loop finish.
  // Joined first, the peer would sit in SSL_read until its time-out.
  EXPECT_EQ(client()->Disconnect(), XMPP_RETURN_OK);
  peer.Join();
  EXPECT_TRUE(peer.handshake_ok());
  // Exactly one stream header, the login element and the end, all inside TLS.
  EXPECT_EQ(peer.received(), AliceFirstWrite() + "</stream:stream>");
}

// The CA is trusted here as in the test above, so the name is the one thing wrong with the
// certificate: it is issued for other.game.test while the client asks for tls.game.test.
TEST_F(XmppSocketTest, ACertificateForAnotherNameEndsTheAttemptWithTheSocketError) {
  TestPki pki("other.game.test");
  ASSERT_TRUE(pki.ok());
  TlsPeer peer(pki, "");
  ASSERT_NE(peer.port(), 0);
  UseTls(pki, "tls.game.test", peer.port());
  Login();
  // The client hears of the failed handshake at once, as of any failed
  // connection: no time-out has to end the attempt.
  ASSERT_TRUE(RunUntil([&] { return Reached(3) || Reached(4); }));
  EXPECT_FALSE(Reached(3));
  EXPECT_EQ(states_.back(), 4);
  EXPECT_EQ(error_, XmppEngine::ERROR_SOCKET);
  // The subcode is an errno value and tells a rejected certificate apart from, say, a refused
  // connection, which would also be a socket error.
  EXPECT_EQ(subcode_, EKEYREJECTED);
  EXPECT_TRUE(first_write_.empty());
  peer.Join();
  EXPECT_FALSE(peer.handshake_ok());
  EXPECT_TRUE(peer.received().empty());
}

TEST_F(XmppSocketTest, WritesTheStreamSocketCannotTakeStayBufferedInOrder) {
  std::unique_ptr<talk_base::AsyncSocket> listener =
      thread_.socketserver()->CreateAsyncSocket(AF_INET, SOCK_STREAM);
  ASSERT_EQ(listener->Bind(talk_base::SocketAddress("127.0.0.1", 0)), 0);
  ASSERT_EQ(listener->Listen(1), 0);
  settings_ = AliceSettings(listener->GetLocalAddress());

  // While reading is false, OnRead leaves the bytes in the kernel. The buffers between the two
  // ends then fill up, and the client's socket has to keep the rest itself.
  struct Peer : sigslot::has_slots<> {
    std::unique_ptr<talk_base::AsyncSocket> socket;
    std::string received;
    bool reading = false;
    void OnRead(talk_base::AsyncSocket*) {
      if (!reading) return;
      char buffer[65536];
      int n;
      while ((n = socket->Recv(buffer, sizeof(buffer))) > 0) received.append(buffer, n);
    }
  } peer;
  XmppSocket socket(&settings_);
  bool connected = false;
  // A sigslot signal connects to a member function of a has_slots object, so this small struct
  // carries the event to the local variable.
  struct Flag : sigslot::has_slots<sigslot::single_threaded> {
    bool* flag = nullptr;
    void Set() { *flag = true; }
  } flag;
  flag.flag = &connected;
  socket.SignalSocketConnected.connect(&flag, &Flag::Set);
  ASSERT_TRUE(socket.Connect(settings_.server()));
  // The two ends finish in no fixed order, so the condition tries Accept again on each pass until
  // it yields a socket, and holds once both sides are ready.
  ASSERT_TRUE(RunUntil([&] {
    if (!peer.socket) {
      peer.socket = listener->Accept(nullptr);
      if (peer.socket) peer.socket->SignalReadEvent.connect(&peer, &Peer::OnRead);
    }
    return connected && peer.socket;
  }));
  EXPECT_EQ(socket.state(), AsyncSocket::STATE_OPEN);

  // Far more than the kernel takes while the peer reads nothing.
  std::string sent;
  // 256 pieces of 65,536 bytes make 16 MiB. The fill letter repeats after 26 pieces, so pieces 0
  // and 26 are both full of 'a', but their first bytes are 0 and 26. With 256 distinct first
  // bytes, two swapped pieces cannot go unnoticed, and the zero byte shows that data is not cut at
  // a NUL.
  for (int i = 0; i < 256; ++i) {
    std::string piece(65536, static_cast<char>('a' + i % 26));
    piece[0] = static_cast<char>(i);
    // Write reports success even when the kernel takes nothing more, because the remainder is
    // buffered.
    EXPECT_TRUE(socket.Write(piece.data(), piece.size()));
    sent += piece;
  }
  // Read events that came earlier were passed over, so OnRead is called by hand once to drain what
  // is waiting. Later data then raises new events.
  peer.reading = true;
  peer.OnRead(peer.socket.get());
  ASSERT_TRUE(RunUntil([&] { return peer.received.size() >= sent.size(); }, 20000));
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both 16 MiB strings on a mismatch.
  EXPECT_TRUE(peer.received == sent);

  EXPECT_TRUE(socket.Close());
  EXPECT_EQ(socket.state(), AsyncSocket::STATE_CLOSED);
  EXPECT_FALSE(socket.Close());
}

TEST_F(XmppSocketTest, CallsOutOfStateAreRefused) {
  settings_ = AliceSettings(talk_base::SocketAddress("127.0.0.1", 1));
  XmppSocket socket(&settings_);
  // Counts SignalSocketClosed: a refused Close or StartTls must not announce a close that did not
  // happen.
  int closed = 0;
  struct Count : sigslot::has_slots<sigslot::single_threaded> {
    int* n = nullptr;
    void Hit() { ++*n; }
  } count;
  count.n = &closed;
  socket.SignalSocketClosed.connect(&count, &Count::Hit);
  EXPECT_FALSE(socket.Close());
  EXPECT_FALSE(socket.StartTls("game.test"));  // TLS use is off
  EXPECT_EQ(socket.state(), AsyncSocket::STATE_CLOSED);
  EXPECT_EQ(closed, 0);
  // An address without an IP, or the any-address, is never connected.
  EXPECT_FALSE(socket.Connect(talk_base::SocketAddress("nowhere.test", 5222)));
  EXPECT_FALSE(socket.Connect(talk_base::SocketAddress("0.0.0.0", 5222)));
  // A refused Connect leaves no error behind, so the return value is the caller's sign of it.
  EXPECT_EQ(socket.error(), AsyncSocket::ERROR_NONE);
  EXPECT_EQ(socket.GetError(), 0);
}

// The XmppSocket constructor resolves the server inside the settings it is given. The host name
// stays in place beside the address, and XmppClient::Connect later takes the name for TLS from
// there.
TEST_F(XmppSocketTest, AServerThatDoesNotResolveLeavesTheSettingsWithoutAnAddress) {
  settings_ = AliceSettings(talk_base::SocketAddress("nowhere.test", 5222));
  XmppSocket socket(&settings_);
  EXPECT_EQ(settings_.server().hostname(), "nowhere.test");
  EXPECT_TRUE(settings_.server().ipaddr().IsNil());
  settings_ = AliceSettings(talk_base::SocketAddress("tls.game.test", 5222));
  XmppSocket resolved(&settings_);
  EXPECT_EQ(settings_.server().hostname(), "tls.game.test");
  EXPECT_EQ(settings_.server().IPAsString(), "127.0.0.1");
}

}  // namespace
}  // namespace buzz
