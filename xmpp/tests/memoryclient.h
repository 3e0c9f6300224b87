// A fixture that runs a pump and its client over an in-memory socket on the test's thread.
#ifndef XMPP_TESTS_MEMORYCLIENT_H_
#define XMPP_TESTS_MEMORYCLIENT_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "talk/base/sigslot.h"
#include "talk/base/thread.h"
#include "xmpp/tests/memorysocket.h"
#include "xmpp/tests/testlogin.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmppclientsettings.h"
#include "xmpp/xmpppump.h"

namespace buzz {

inline constexpr char kServerHeader[] =
    "<stream:stream xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\" "
    "from=\"game.test\" id=\"s1\" version=\"1.0\">";

inline std::string SuccessWithJid(const std::string& jid) {
  return "<success xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"><jid>" + jid + "</jid></success>";
}

class MemoryClientTest : public testing::Test, public sigslot::has_slots<> {
 protected:
  MemoryClientTest() : settings_(AliceSettings(talk_base::SocketAddress("127.0.0.1", 5222))) {}

  // Makes the pump and starts the login on a new in-memory socket.
  void Login(bool accept_connect = true) {
    pump_ = std::make_unique<XmppPump>();
    client()->SignalClientState.connect(this, &MemoryClientTest::OnClientState);
    auto socket = std::make_unique<MemorySocket>(&record_, accept_connect);
    socket_ = socket.get();
    pump_->DoLogin(settings_, std::move(socket));
    Run();
  }

  // Connects the socket and plays the server's header and success.
  void Open(const std::string& jid = "alice@game.test/Tarsu") {
    socket_->Connected();
    Run();
    socket_->Feed(kServerHeader);
    socket_->Feed(SuccessWithJid(jid));
    Run();
  }

  // Handles every message that is ready (task wake-ups).
  void Run() {
    talk_base::Message msg;
    while (thread_.Get(&msg, 0)) thread_.Dispatch(&msg);
  }

  XmppClient* client() { return pump_->client(); }

  void OnClientState(XmppEngine::State state) { states_.push_back(state); }

  talk_base::AutoThread thread_;
  XmppClientSettings settings_;
  MemorySocket::Record record_;
  MemorySocket* socket_ = nullptr;  // owned by the client until it deletes it
  std::unique_ptr<XmppPump> pump_;
  std::vector<int> states_;
};

}  // namespace buzz

#endif  // XMPP_TESTS_MEMORYCLIENT_H_
