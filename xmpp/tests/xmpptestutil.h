// Test support: in-memory output and session handlers and a ready engine.
#ifndef XMPP_TESTS_XMPPTESTUTIL_H_
#define XMPP_TESTS_XMPPTESTUTIL_H_

#include <memory>
#include <string>
#include <vector>

#include "talk/base/cryptstring.h"
#include "xmpp/plainsaslhandler.h"
#include "xmpp/xmppengine.h"

namespace buzz {
namespace testing_util {

// Records everything the engine writes, asks for and reports.
class MemoryOutput : public XmppOutputHandler, public XmppSessionHandler {
 public:
  void WriteOutput(const char* bytes, size_t len) override { writes.emplace_back(bytes, len); }
  void StartTls(const std::string& domain) override { tls_domains.push_back(domain); }
  void CloseConnection() override { ++closes; }
  void OnStateChange(int state) override { states.push_back(state); }

  // Every write so far, joined.
  std::string All() const {
    std::string all;
    for (const std::string& w : writes) all += w;
    return all;
  }
  // Forgets the writes so far.
  void ClearWrites() { writes.clear(); }

  std::vector<std::string> writes;
  std::vector<std::string> tls_domains;
  std::vector<int> states;
  int closes = 0;
};

// The account and device facts of a test login.
struct LoginConfig {
  std::string user = "Player1";
  std::string host = "game.example";
  std::string password = "s3cret";
  std::string resource = "Tarsu";
  std::string version = "1.0";
  std::string platform = "android";
  std::string language = "english";
  std::string auth_type;
  std::string device_id;
  bool use_tls = false;
  bool allow_plain = true;
  bool with_sasl_handler = true;
};

inline talk_base::CryptString MakePassword(const std::string& text) {
  talk_base::InsecureCryptStringImpl impl;
  impl.password() = text;
  return talk_base::CryptString(impl);
}

inline std::unique_ptr<PlainSaslHandler> MakeSaslHandler(const LoginConfig& config) {
  const Jid user(config.user, config.host, "");
  return std::make_unique<PlainSaslHandler>(
      user, MakePassword(config.password), config.allow_plain, config.platform, config.version,
      config.resource, config.language, "0.0", "0.0", "", config.auth_type, config.device_id, "",
      "");
}

// An engine set up as the client sets it up, writing into |out|.
inline std::unique_ptr<XmppEngine> MakeEngine(MemoryOutput* out,
                                              const LoginConfig& config = LoginConfig()) {
  std::unique_ptr<XmppEngine> engine = XmppEngine::Create();
  engine->SetOutputHandler(out);
  engine->SetSessionHandler(out);
  engine->SetUser(Jid(config.user, config.host, ""));
  if (config.with_sasl_handler) engine->SetSaslHandler(MakeSaslHandler(config));
  engine->SetUseTls(config.use_tls);
  engine->SetTlsServer(config.host, "xmpp." + config.host);
  engine->SetRequestedResource(config.resource);
  return engine;
}

inline XmppStatus Feed(XmppEngine* engine, const std::string& bytes) {
  return engine->HandleInput(bytes.data(), bytes.size());
}

// The game service's answer header, as it sends it.
constexpr char kServerHeader[] =
    "<stream:stream xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\" "
    "from=\"game.example\" id=\"fs1\" version=\"1.0\">";
constexpr char kSuccess[] =
    "<success xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">"
    "<jid>player1@game.example/Tarsu</jid></success>";

// Connects and completes the login; true when the engine is open.
inline bool LogIn(XmppEngine* engine) {
  engine->Connect();
  Feed(engine, kServerHeader);
  Feed(engine, kSuccess);
  return engine->GetState() == XmppEngine::STATE_OPEN;
}

}  // namespace testing_util
}  // namespace buzz

#endif  // XMPP_TESTS_XMPPTESTUTIL_H_
