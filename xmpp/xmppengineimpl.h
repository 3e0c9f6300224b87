// The XMPP stream engine: login, stanza routing and output of one client stream.
#ifndef XMPP_XMPPENGINEIMPL_H_
#define XMPP_XMPPENGINEIMPL_H_

#include <memory>
#include <string>
#include <vector>

#include "xmpp/saslhandler.h"
#include "xmpp/xmppengine.h"
#include "xmpp/xmppstanzaparser.h"

namespace buzz {

class SaslMechanism;
class XmppLoginTask;
class XmppEngineImpl;

// One IQ sent with SendIq and waiting for its answer; its address is the cookie.
struct XmppIqEntry {
  XmppIqEntry(const std::string& id, const std::string& to, XmppEngineImpl* engine,
              XmppIqHandler* handler)
      : id_(id), to_(to), engine_(engine), iq_handler_(handler) {}
  std::string id_;
  std::string to_;
  XmppEngineImpl* engine_;
  XmppIqHandler* iq_handler_;
};

class XmppEngineImpl : public XmppEngine {
 public:
  XmppEngineImpl();
  ~XmppEngineImpl() override;
  XmppEngineImpl(const XmppEngineImpl&) = delete;
  XmppEngineImpl& operator=(const XmppEngineImpl&) = delete;

  XmppStatus SetOutputHandler(XmppOutputHandler* handler) override;
  XmppStatus SetSessionHandler(XmppSessionHandler* handler) override;
  XmppStatus SetUser(const Jid& jid) override;
  XmppStatus SetSaslHandler(std::unique_ptr<SaslHandler> handler) override;
  XmppStatus SetUseTls(bool use_tls) override;
  XmppStatus SetTlsServer(const std::string& host_name, const std::string& domain) override;
  XmppStatus SetRequestedResource(const std::string& resource) override;
  XmppStatus SetLanguage(const std::string& language) override;

  const Jid& GetUser() override { return user_jid_; }
  const std::string& GetRequestedResource() override { return requested_resource_; }
  bool GetUseTls() override { return tls_needed_; }
  State GetState() override { return state_; }
  bool IsEncrypted() override { return encrypted_; }
  Error GetError(int* subcode) override;
  const XmlElement* GetStreamError() override { return stream_error_.get(); }
  const Jid& FullJid() override { return bound_jid_; }
  bool HasError() const { return error_code_ != ERROR_NONE; }

  XmppStatus Connect() override;
  XmppStatus TlsConnected() override;
  XmppStatus HandleInput(const char* bytes, size_t len) override;
  XmppStatus ConnectionClosed(int subcode) override;
  XmppStatus Disconnect() override;

  XmppStatus AddStanzaHandler(XmppStanzaHandler* handler, HandlerLevel level) override;
  XmppStatus RemoveStanzaHandler(XmppStanzaHandler* handler) override;

  XmppStatus SendStanza(const XmlElement* stanza) override;
  XmppStatus SendRaw(const std::string& text) override;
  XmppStatus SendIq(const XmlElement* iq, XmppIqHandler* handler,
                    XmppIqCookie* cookie) override;
  XmppStatus RemoveIqHandler(XmppIqCookie cookie, XmppIqHandler** handler) override;
  XmppStatus SendStanzaError(const XmlElement* stanza, XmppStanzaError code,
                             const std::string& text) override;

  std::string NextId() override;

  // Forwarded to the SASL handler; empty text or null without one.
  std::string ChooseBestSaslMechanism(const std::vector<std::string>& mechanisms,
                                      bool encrypted);
  std::unique_ptr<SaslMechanism> GetSaslMechanism(const std::string& name);

 private:
  friend class XmppLoginTask;

  // Receives the stanza parser's events.
  class StanzaParseHandler : public XmppStanzaParseHandler {
   public:
    explicit StanzaParseHandler(XmppEngineImpl* outer) : outer_(outer) {}
    void StartStream(const XmlElement* stream) override { outer_->IncomingStart(stream); }
    void Stanza(const XmlElement* stanza) override { outer_->IncomingStanza(stanza); }
    void EndStream() override { outer_->IncomingEnd(false); }
    void XmlError() override { outer_->IncomingEnd(true); }

   private:
    XmppEngineImpl* const outer_;
  };

  // Brackets every call that can write or change the state: the outermost
  // one writes the collected output once and reports the state change once.
  class EnterExit {
   public:
    explicit EnterExit(XmppEngineImpl* engine);
    ~EnterExit();
    EnterExit(const EnterExit&) = delete;
    EnterExit& operator=(const EnterExit&) = delete;

   private:
    XmppEngineImpl* const engine_;
    const State state_;
  };

  // For the login task.
  void InternalSendStart(const std::string& domain);
  void InternalSendStanza(const XmlElement* stanza);
  void SignalBound(const Jid& full_jid);
  void StartTls(const std::string& domain);
  void SignalError(Error error_code, int subcode);
  void RaiseReset() { raised_reset_ = true; }

  void IncomingStart(const XmlElement* stream);
  void IncomingStanza(const XmlElement* stanza);
  void IncomingEnd(bool is_error);
  // Hands |element| to the login task and deletes the task once it is done.
  void RunLogin(const XmlElement* element, bool is_stream_header);
  bool HandleIqResponse(const XmlElement* stanza);
  void SignalStreamError(const XmlElement* stream_error);

  StanzaParseHandler stanza_parse_handler_;
  XmppStanzaParser stanza_parser_;
  int engine_entered_ = 0;
  Jid user_jid_;
  std::string requested_resource_;
  bool tls_needed_ = true;
  std::string tls_server_hostname_;
  std::string tls_server_domain_;
  std::unique_ptr<XmppLoginTask> login_task_;
  std::string lang_;
  int next_id_ = 0;
  Jid bound_jid_;
  State state_ = STATE_START;
  bool encrypted_ = false;
  Error error_code_ = ERROR_NONE;
  int subcode_ = 0;
  std::unique_ptr<XmlElement> stream_error_;
  bool raised_reset_ = false;
  XmppOutputHandler* output_handler_ = nullptr;
  XmppSessionHandler* session_handler_ = nullptr;
  std::vector<XmppStanzaHandler*> stanza_handlers_[HL_COUNT];
  std::vector<std::unique_ptr<XmppIqEntry>> iq_entries_;
  std::unique_ptr<SaslHandler> sasl_handler_;
  std::string output_;
};

}  // namespace buzz

#endif  // XMPP_XMPPENGINEIMPL_H_
