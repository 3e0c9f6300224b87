// A fixture that runs the client on real loopback sockets against the scripted game service.
#ifndef XMPP_TESTS_SERVICESESSION_H_
#define XMPP_TESTS_SERVICESESSION_H_

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "talk/base/sigslot.h"
#include "talk/base/thread.h"
#include "talk/xmllite/xmlelement.h"
#include "tools/fake_service/cpp/fake_service_process.h"
#include "xmpp/constants.h"
#include "xmpp/tests/testlogin.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmpppump.h"
#include "xmpp/xmppsocket.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// Takes the IQ pushes of one namespace, keeps their text and acknowledges each "set".
class PushListener : public XmppTask {
 public:
  PushListener(talk_base::TaskParent* parent, const std::string& ns,
               std::vector<std::string>* pushes)
      : XmppTask(parent, XmppEngine::HL_TYPE), ns_(ns), pushes_(pushes) {}

  bool HandleStanza(const XmlElement* stanza) override {
    const XmlElement* query = stanza->FirstElement();
    if (stanza->Name() != QN_IQ || query == nullptr || query->Name().Namespace() != ns_) {
      return false;
    }
    QueueStanza(stanza);
    return true;
  }

  int ProcessStart() override {
    while (const XmlElement* stanza = NextStanza()) {
      pushes_->push_back(stanza->Str());
      if (stanza->Attr(QN_TYPE) == STR_SET) SendStanza(MakeIqResult(stanza).get());
    }
    return STATE_BLOCKED;
  }

 private:
  const std::string ns_;
  std::vector<std::string>* const pushes_;
};

class ServiceSessionTest : public testing::Test, public sigslot::has_slots<> {
 protected:
  ServiceSessionTest() {
    std::string pattern = testing::TempDir() + "servicesession_XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern + "/";
  }
  ~ServiceSessionTest() override {
    pump_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  // Writes a scenario into the test's own directory (test programs run side
  // by side) and returns its path.
  std::string WriteScenario(const std::string& name, const std::string& json) {
    EXPECT_FALSE(dir_.empty()) << "no temporary directory";
    std::string path = dir_ + name + ".json";
    std::ofstream(path) << json;
    return path;
  }

  // Starts the service on |scenario| and points the settings at it.
  void StartService(const std::string& scenario) {
    ASSERT_TRUE(service_.Start({scenario})) << service_.error();
    settings_ = AliceSettings(talk_base::SocketAddress("127.0.0.1", service_.port()));
  }

  // A new pump and socket for the settings as they are; starts the login.
  void Login() {
    pump_.reset();
    states_.clear();
    error_ = XmppEngine::ERROR_NONE;
    stream_error_.clear();
    first_write_.clear();
    peer_closed_ = 0;
    pump_ = std::make_unique<XmppPump>();
    client()->SignalClientState.connect(this, &ServiceSessionTest::OnClientState);
    client()->SignalRawInput.connect(this, &ServiceSessionTest::OnRawInput);
    client()->SignalRawOutput.connect(this, &ServiceSessionTest::OnRawOutput);
    auto socket = std::make_unique<XmppSocket>(&settings_);
    socket_ = socket.get();
    socket_->SignalPeerClosed.connect(this, &ServiceSessionTest::OnPeerClosed);
    socket_->SignalSocketRead.connect(this, &ServiceSessionTest::OnSocketRead);
    pump_->DoLogin(settings_, std::move(socket));
  }

  // Serves the thread until |done| holds; false after |ms| of real time.
  bool RunUntil(const std::function<bool()>& done, int ms = 10000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Ready messages first, then up to 10 ms of real time for socket I/O:
      // under a virtual clock a bounded ProcessMessages waits in virtual time
      // only, and nothing here advances it.
      thread_.ProcessMessages(0);
      thread_.socketserver()->Wait(10, true);
    }
    return true;
  }

  // Serves the thread for |ms| of real time.
  void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
  }

  bool Reached(int state) const {
    for (int s : states_) {
      if (s == state) return true;
    }
    return false;
  }

  XmppClient* client() { return pump_->client(); }

  void OnClientState(XmppEngine::State state) {
    states_.push_back(state);
    if (state != XmppEngine::STATE_CLOSED) return;
    error_ = client()->GetError(&subcode_);
    if (const XmlElement* stream_error = client()->GetStreamError()) {
      stream_error_ = stream_error->Str();
    }
  }
  void OnRawInput(const char*, int length) { reads_.push_back(length); }
  void OnRawOutput(const char* bytes, int length) {
    if (first_write_.empty()) first_write_.assign(bytes, length);
  }
  void OnPeerClosed(int error) {
    ++peer_closed_;
    peer_error_ = error;
  }
  void OnSocketRead() { ++read_events_; }

  std::string dir_;
  fake_service::FakeServiceProcess service_;
  talk_base::AutoThread thread_;
  XmppClientSettings settings_;
  std::unique_ptr<XmppPump> pump_;
  XmppSocket* socket_ = nullptr;  // owned by the client
  std::vector<int> states_;
  XmppEngine::Error error_ = XmppEngine::ERROR_NONE;
  int subcode_ = 0;
  std::string stream_error_;
  std::string first_write_;
  std::vector<int> reads_;
  int peer_closed_ = 0;
  int peer_error_ = 0;
  int read_events_ = 0;
};

}  // namespace buzz

#endif  // XMPP_TESTS_SERVICESESSION_H_
