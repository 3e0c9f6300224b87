// Tests of the C++ starter of the scripted game service, with a plain POSIX socket client.
#include "tools/fake_service/cpp/fake_service_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace fake_service {
namespace {

// Drives the child service over loopback sockets and compares its exit code, raw bytes and
// transcript with what was sent. FirstWrite supplies the login that the socket tests open with,
// and RawClient sends it and gathers the replies. Those tests close the client at the end of an
// inner scope, then call Stop, and read the records only after that, when the child has finished
// writing.
const char kSasl[] = "xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"";

// Stanzas whose transcript text needs every kind of unescaping: quotes, a backslash, a
// two-byte and a four-byte UTF-8 character.
const std::string kPresence = "<presence/>";
// This starts with kPresence, so a test can split the two stanzas by its length; kPresence must
// stay defined above, as initialization follows the order in the file.
const std::string kStanzas = kPresence +
                             "<message to=\"b@game.test\"><body>caf\xc3\xa9 \xf0\x9f\x82\xa1 "
                             "\\</body></message>";

std::string FirstWrite() {
  std::string x = kSasl;
  return "<stream:stream to=\"game.test\" xml:lang=\"*\" version=\"1.0\" zversion=\"2.0\" "
         "xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\">\r\n"
         "<ravlenauth " + x + "><deviceid " + x + "/><auth " + x +
         " mechanism=\"PLAIN\">AGFsaWNlAHNlY3JldA==</auth><version " + x +
         ">1.0</version><platform " + x + ">android</platform><resource " + x +
         ">Tarsu</resource><language " + x + ">english</language></ravlenauth>";
}

// A blocking loopback client with a receive time-out, so that a fault cannot hang the test.
class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    // A read that times out after five seconds returns -1, which ends ReadUntil just as a closed
    // connection does.
    timeval limit{5, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  }
  ~RawClient() { close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }
  bool Send(const std::string& text) {
    // A short write counts as a failure; nothing sends the rest.
    return write(fd_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  // Reads until the marker has arrived or the peer closed; an empty marker reads to the end.
  std::string ReadUntil(const std::string& marker) {
    char buf[4096];
    // The search covers everything received so far, so a marker split over two reads is found, and
    // one that has already arrived returns without reading.
    while (marker.empty() || received_.find(marker) == std::string::npos) {
      ssize_t n = read(fd_, buf, sizeof(buf));
      if (n <= 0) break;
      received_.append(buf, static_cast<size_t>(n));
    }
    return received_;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  std::string received_;
};

TEST(FakeServiceProcessTest, LogsInAndRecordsTheClientsBytes) {
  FakeServiceProcess service;
  // The values are the scenario, its own delays (-1) and one connection, after which the service
  // ends by itself while Stop waits.
  ASSERT_TRUE(service.Start({ScenarioPath("login_success.json"), -1, 1})) << service.error();
  ASSERT_GT(service.port(), 0);
  {
    RawClient client(service.port());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.Send(FirstWrite()));
    EXPECT_NE(client.ReadUntil("</success>").find("<jid>alice@game.test/Tarsu</jid>"),
              std::string::npos);
    ASSERT_TRUE(client.Send(kStanzas + "</stream:stream>"));
    // Finding the two tags side by side shows that the service sent nothing between the login
    // reply and its end of stream.
    EXPECT_NE(client.ReadUntil("").find("</success></stream:stream>"), std::string::npos);
  }
  EXPECT_EQ(service.Stop(), 0);
  EXPECT_EQ(service.ClientBytes(1), FirstWrite() + kStanzas + "</stream:stream>");
  // The raw bytes include the login and the closing tag, the stanzas neither. Equality here also
  // proves that StringField undoes the transcript's escaping.
  EXPECT_EQ(service.ClientStanzas(),
            (std::vector<std::string>{kPresence, kStanzas.substr(kPresence.size())}));
  ASSERT_EQ(service.Events("login").size(), 1u);
  EXPECT_NE(service.Events("login")[0].find("\"user\": \"alice\""), std::string::npos);
  ASSERT_EQ(service.Events("verdict").size(), 1u);
  EXPECT_NE(service.Events("verdict")[0].find("\"ok\": true"), std::string::npos);
}

TEST(FakeServiceProcessTest, ViolationsGiveExitCodeOne) {
  // The scenario requires a join request that this client never sends.
  FakeServiceProcess service;
  // A scale of 0.0 removes the scenario's delays, and with no connection limit Stop ends the
  // service by closing its input.
  ASSERT_TRUE(service.Start({ScenarioPath("table_join.json"), 0.0, 0})) << service.error();
  {
    RawClient client(service.port());
    ASSERT_TRUE(client.Send(FirstWrite()));
    client.ReadUntil("</success>");
  }
  EXPECT_EQ(service.Stop(), 1);
  EXPECT_FALSE(service.Events("violation").empty());
}

TEST(FakeServiceProcessTest, StartFailsClearlyAndStopIsSafe) {
  FakeServiceProcess missing;
  EXPECT_FALSE(missing.Start({"/nonexistent/scenario.json", -1, 0}));
  // The script exits before it writes a port, so Start reaps it and Stop below merely returns the
  // same stored 2.
  EXPECT_NE(missing.error().find("exited with 2"), std::string::npos) << missing.error();
  EXPECT_EQ(missing.Stop(), 2);

  FakeServiceProcess idle;
  ASSERT_TRUE(idle.Start({ScenarioPath("login_success.json"), -1, 0})) << idle.error();
  EXPECT_EQ(idle.Stop(), 0);
  // The second call finds no child and repeats the stored code.
  EXPECT_EQ(idle.Stop(), 0);
}

}  // namespace
}  // namespace fake_service
