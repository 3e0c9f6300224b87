// The XMPP stream engine: entry and exit, setters, input events and output.
#include "xmpp/xmppengineimpl.h"

#include <algorithm>

#include "talk/xmllite/xmlelement.h"
#include "talk/xmllite/xmlnsstack.h"
#include "talk/xmllite/xmlprinter.h"
#include "xmpp/constants.h"
#include "xmpp/saslmechanism.h"
#include "xmpp/xmpplog.h"
#include "xmpp/xmpplogintask.h"

namespace buzz {

std::unique_ptr<XmppEngine> XmppEngine::Create() { return std::make_unique<XmppEngineImpl>(); }

XmppEngineImpl::XmppEngineImpl()
    : stanza_parse_handler_(this),
      stanza_parser_(&stanza_parse_handler_),
      user_jid_(JID_EMPTY),
      login_task_(std::make_unique<XmppLoginTask>(this)),
      bound_jid_(JID_EMPTY) {}

XmppEngineImpl::~XmppEngineImpl() = default;

XmppEngineImpl::EnterExit::EnterExit(XmppEngineImpl* engine)
    : engine_(engine), state_(engine->state_) {
  ++engine->engine_entered_;
}

XmppEngineImpl::EnterExit::~EnterExit() {
  XmppEngineImpl* const engine = engine_;
  // The count drops only after the output is out, so that an output handler
  // that calls back into the engine makes a nested call, not a second
  // outermost one.
  const bool outermost = engine->engine_entered_ == 1;
  const bool closed_now = engine->state_ == STATE_CLOSED && state_ != STATE_CLOSED;
  if (engine->output_handler_ && (outermost || closed_now)) {
    if (!engine->output_.empty()) {
      std::string output;
      output.swap(engine->output_);
      engine->output_handler_->WriteOutput(output.data(), output.size());
    }
    if (closed_now && engine->output_handler_) {
      XmppOutputHandler* const handler = engine->output_handler_;
      engine->output_handler_ = nullptr;
      handler->CloseConnection();
    }
  }
  --engine->engine_entered_;
  if (!outermost) return;
  if (engine->raised_reset_) {
    engine->stanza_parser_.Reset();
    engine->raised_reset_ = false;
  }
  // Last: the session handler may delete the engine.
  if (engine->session_handler_ && engine->state_ != state_) {
    engine->session_handler_->OnStateChange(engine->state_);
  }
}

XmppStatus XmppEngineImpl::SetOutputHandler(XmppOutputHandler* handler) {
  if (state_ != STATE_START) return XMPP_RETURN_BADSTATE;
  output_handler_ = handler;
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::SetSessionHandler(XmppSessionHandler* handler) {
  if (state_ != STATE_START) return XMPP_RETURN_BADSTATE;
  session_handler_ = handler;
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::SetUser(const Jid& jid) {
  if (state_ != STATE_START) return XMPP_RETURN_BADSTATE;
  user_jid_ = jid;
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::SetSaslHandler(std::unique_ptr<SaslHandler> handler) {
  if (state_ != STATE_START) return XMPP_RETURN_BADSTATE;
  sasl_handler_ = std::move(handler);
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::SetUseTls(bool use_tls) {
  if (state_ != STATE_START) return XMPP_RETURN_BADSTATE;
  tls_needed_ = use_tls;
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::SetTlsServer(const std::string& host_name,
                                        const std::string& domain) {
  if (state_ != STATE_START) return XMPP_RETURN_BADSTATE;
  tls_server_hostname_ = host_name;
  tls_server_domain_ = domain;
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::SetRequestedResource(const std::string& resource) {
  if (state_ != STATE_START) return XMPP_RETURN_BADSTATE;
  requested_resource_ = resource;
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::SetLanguage(const std::string& language) {
  lang_ = language;
  return XMPP_RETURN_OK;
}

XmppEngine::Error XmppEngineImpl::GetError(int* subcode) {
  if (subcode) *subcode = subcode_;
  return error_code_;
}

XmppStatus XmppEngineImpl::Connect() {
  if (state_ != STATE_START) return XMPP_RETURN_BADSTATE;
  EnterExit ee(this);
  state_ = STATE_OPENING;
  RunLogin(nullptr, false);
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::TlsConnected() {
  if (state_ != STATE_OPENING || !login_task_ || !login_task_->IsWaitingForTls())
    return XMPP_RETURN_BADSTATE;
  EnterExit ee(this);
  encrypted_ = true;
  login_task_->TlsConnected();
  if (login_task_->IsDone()) login_task_.reset();
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::HandleInput(const char* bytes, size_t len) {
  if (state_ < STATE_OPENING || state_ > STATE_OPEN) return XMPP_RETURN_BADSTATE;
  EnterExit ee(this);
  stanza_parser_.Parse(bytes, len);
  // A refusal in place of the server's header decides the login with the
  // read that brought it: nothing waits for a child that may never come.
  if (login_task_ && login_task_->IsAwaitingRefusal() && !HasError()) {
    login_task_->EndRefusal();
    login_task_.reset();
  }
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::ConnectionClosed(int subcode) {
  if (state_ == STATE_CLOSED) return XMPP_RETURN_OK;
  EnterExit ee(this);
  if (subcode != 0) {
    SignalError(ERROR_SOCKET, subcode);
  } else {
    SignalError(ERROR_CONNECTION_CLOSED, 0);
  }
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::Disconnect() {
  if (state_ == STATE_CLOSED) return XMPP_RETURN_OK;
  EnterExit ee(this);
  if (state_ == STATE_OPEN) output_ += "</stream:stream>";
  state_ = STATE_CLOSED;
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::AddStanzaHandler(XmppStanzaHandler* handler, HandlerLevel level) {
  if (state_ == STATE_CLOSED) return XMPP_RETURN_BADSTATE;
  if (!handler || level < HL_NONE || level >= HL_COUNT) return XMPP_RETURN_BADARGUMENT;
  stanza_handlers_[level].push_back(handler);
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::RemoveStanzaHandler(XmppStanzaHandler* handler) {
  bool found = false;
  for (std::vector<XmppStanzaHandler*>& handlers : stanza_handlers_) {
    const auto removed = std::remove(handlers.begin(), handlers.end(), handler);
    found = found || removed != handlers.end();
    handlers.erase(removed, handlers.end());
  }
  return found ? XMPP_RETURN_OK : XMPP_RETURN_BADARGUMENT;
}

XmppStatus XmppEngineImpl::SendStanza(const XmlElement* stanza) {
  if (state_ == STATE_CLOSED) return XMPP_RETURN_BADSTATE;
  if (!stanza) return XMPP_RETURN_BADARGUMENT;
  EnterExit ee(this);
  if (login_task_) {
    login_task_->OutgoingStanza(stanza);
  } else {
    InternalSendStanza(stanza);
  }
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::SendRaw(const std::string& text) {
  if (state_ == STATE_CLOSED || login_task_) return XMPP_RETURN_BADSTATE;
  EnterExit ee(this);
  output_ += text;
  return XMPP_RETURN_OK;
}

std::string XmppEngineImpl::NextId() { return std::to_string(next_id_++); }

std::string XmppEngineImpl::ChooseBestSaslMechanism(const std::vector<std::string>& mechanisms,
                                                    bool encrypted) {
  if (!sasl_handler_) return std::string();
  return sasl_handler_->ChooseBestSaslMechanism(mechanisms, encrypted);
}

std::unique_ptr<SaslMechanism> XmppEngineImpl::GetSaslMechanism(const std::string& name) {
  if (!sasl_handler_) return nullptr;
  return sasl_handler_->CreateSaslMechanism(name);
}

void XmppEngineImpl::InternalSendStart(const std::string& domain) {
  const std::string& to = tls_server_hostname_.empty() ? domain : tls_server_hostname_;
  output_ += "<stream:stream to=\"";
  output_ += to;
  output_ += "\" xml:lang=\"";
  output_ += lang_.empty() ? std::string("*") : lang_;
  output_ +=
      "\" version=\"1.0\" zversion=\"2.0\" "
      "xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\">\r\n";
}

void XmppEngineImpl::InternalSendStanza(const XmlElement* stanza) {
  // Printed in the context of the stream header: "stream" and the default
  // namespace "jabber:client" are already declared.
  XmlnsStack context;
  context.AddXmlns("stream", Constants::ns_stream());
  context.AddXmlns("", Constants::ns_client());
  XmlPrinter::PrintXml(&output_, stanza, &context);
}

void XmppEngineImpl::SignalBound(const Jid& full_jid) {
  if (state_ != STATE_OPENING) return;
  bound_jid_ = full_jid;
  state_ = STATE_OPEN;
}

void XmppEngineImpl::StartTls(const std::string& domain) {
  if (!output_handler_) return;
  output_handler_->StartTls(tls_server_domain_.empty() ? domain : tls_server_domain_);
}

void XmppEngineImpl::SignalError(Error error_code, int subcode) {
  if (state_ == STATE_CLOSED) return;
  XmppLog(4, "stream closed with error %d (subcode %d)", static_cast<int>(error_code), subcode);
  error_code_ = error_code;
  subcode_ = subcode;
  state_ = STATE_CLOSED;
}

void XmppEngineImpl::SignalStreamError(const XmlElement* stream_error) {
  if (state_ == STATE_CLOSED) return;
  stream_error_ = std::make_unique<XmlElement>(*stream_error);
  SignalError(ERROR_STREAM, 0);
}

void XmppEngineImpl::RunLogin(const XmlElement* element, bool is_stream_header) {
  login_task_->IncomingStanza(element, is_stream_header);
  if (login_task_->IsDone()) login_task_.reset();
}

void XmppEngineImpl::IncomingStart(const XmlElement* stream) {
  if (HasError() || raised_reset_) return;
  if (login_task_) {
    RunLogin(stream, true);
  } else {
    SignalError(ERROR_XML, 0);  // a second stream header
  }
}

void XmppEngineImpl::IncomingEnd(bool is_error) {
  if (HasError() || raised_reset_ || state_ == STATE_CLOSED) return;
  // The end of a refusal root that held no not-authorized child.
  if (!is_error && login_task_ && login_task_->IsAwaitingRefusal()) {
    login_task_->EndRefusal();
    login_task_.reset();
    return;
  }
  SignalError(is_error ? ERROR_XML : ERROR_DOCUMENT_CLOSED, 0);
}

void XmppEngineImpl::IncomingStanza(const XmlElement* stanza) {
  // Nothing is routed once the stream has closed, even within the same read.
  if (HasError() || raised_reset_ || state_ == STATE_CLOSED) return;

  if (stanza->Name() == QN_STREAM_ERROR) {
    SignalStreamError(stanza);
    return;
  }
  if (login_task_) {
    RunLogin(stanza, false);
    return;
  }
  if (HandleIqResponse(stanza)) return;

  // Handlers may add or remove handlers while they run: the lists are walked
  // by index over their current content.
  std::vector<XmppStanzaHandler*>& peekers = stanza_handlers_[HL_PEEK];
  for (size_t i = 0; i < peekers.size(); ++i) peekers[i]->HandleStanza(stanza);

  for (int level = HL_SINGLE; level <= HL_ALL; ++level) {
    std::vector<XmppStanzaHandler*>& handlers = stanza_handlers_[level];
    for (size_t i = 0; i < handlers.size(); ++i) {
      if (handlers[i]->HandleStanza(stanza)) return;
    }
  }

  // An IQ request nobody takes is answered; anything else is dropped.
  if (stanza->Name() == QN_IQ) {
    const std::string& type = stanza->Attr(QN_TYPE);
    if (type != STR_RESULT && type != STR_ERROR) {
      SendStanzaError(stanza, XSE_FEATURE_NOT_IMPLEMENTED, std::string());
    }
  }
}

XmppStatus XmppEngineImpl::SendIq(const XmlElement* iq, XmppIqHandler* handler,
                                  XmppIqCookie* cookie) {
  if (state_ == STATE_CLOSED) return XMPP_RETURN_BADSTATE;
  if (!iq || !handler || iq->Name() != QN_IQ) return XMPP_RETURN_BADARGUMENT;
  const std::string& type = iq->Attr(QN_TYPE);
  if ((type != STR_GET && type != STR_SET) || !iq->HasAttr(QN_ID))
    return XMPP_RETURN_BADARGUMENT;

  iq_entries_.push_back(
      std::make_unique<XmppIqEntry>(iq->Attr(QN_ID), iq->Attr(QN_TO), this, handler));
  XmppIqEntry* const entry = iq_entries_.back().get();
  SendStanza(iq);
  if (cookie) *cookie = entry;
  return XMPP_RETURN_OK;
}

XmppStatus XmppEngineImpl::RemoveIqHandler(XmppIqCookie cookie, XmppIqHandler** handler) {
  const auto it = std::find_if(iq_entries_.begin(), iq_entries_.end(),
                               [cookie](const auto& e) { return e.get() == cookie; });
  if (it == iq_entries_.end()) return XMPP_RETURN_BADARGUMENT;
  if (handler) *handler = (*it)->iq_handler_;
  iq_entries_.erase(it);
  return XMPP_RETURN_OK;
}

bool XmppEngineImpl::HandleIqResponse(const XmlElement* stanza) {
  if (iq_entries_.empty() || stanza->Name() != QN_IQ) return false;
  const std::string& type = stanza->Attr(QN_TYPE);
  if ((type != STR_RESULT && type != STR_ERROR) || !stanza->HasAttr(QN_ID)) return false;
  const std::string& id = stanza->Attr(QN_ID);
  const std::string& from = stanza->Attr(QN_FROM);
  for (auto it = iq_entries_.begin(); it != iq_entries_.end(); ++it) {
    if ((*it)->id_ == id && (*it)->to_ == from) {
      // Taken out first: the handler may send or remove other requests.
      std::unique_ptr<XmppIqEntry> entry = std::move(*it);
      iq_entries_.erase(it);
      entry->iq_handler_->OnIqResponse(entry.get(), stanza);
      return true;
    }
  }
  return false;
}

namespace {

struct StanzaErrorInfo {
  const QName* condition;
  const char* type;
  const char* code;
};

// Indexed by XmppStanzaError.
const StanzaErrorInfo& ErrorInfo(XmppStanzaError code) {
  static const StanzaErrorInfo kInfo[] = {
      {&QN_STANZA_BAD_REQUEST, "modify", "400"},
      {&QN_STANZA_CONFLICT, "cancel", "409"},
      {&QN_STANZA_FEATURE_NOT_IMPLEMENTED, "cancel", "501"},
      {&QN_STANZA_FORBIDDEN, "auth", "403"},
      {&QN_STANZA_GONE, "modify", "302"},
      {&QN_STANZA_INTERNAL_SERVER_ERROR, "wait", "500"},
      {&QN_STANZA_ITEM_NOT_FOUND, "cancel", "404"},
      {&QN_STANZA_JID_MALFORMED, "modify", "400"},
      {&QN_STANZA_NOT_ACCEPTABLE, "cancel", "406"},
      {&QN_STANZA_NOT_ALLOWED, "cancel", "405"},
      {&QN_STANZA_PAYMENT_REQUIRED, "auth", "402"},
      {&QN_STANZA_RECIPIENT_UNAVAILABLE, "wait", "404"},
      {&QN_STANZA_REDIRECT, "modify", "302"},
      {&QN_STANZA_REGISTRATION_REQUIRED, "auth", "407"},
      {&QN_STANZA_REMOTE_SERVER_NOT_FOUND, "cancel", "404"},
      {&QN_STANZA_REMOTE_SERVER_TIMEOUT, "wait", "502"},
      {&QN_STANZA_RESOURCE_CONSTRAINT, "wait", "500"},
      {&QN_STANZA_SERVICE_UNAVAILABLE, "cancel", "503"},
      {&QN_STANZA_SUBSCRIPTION_REQUIRED, "auth", "407"},
      {&QN_STANZA_UNDEFINED_CONDITION, "wait", "500"},
      {&QN_STANZA_UNEXPECTED_REQUEST, "wait", "400"},
  };
  static_assert(sizeof(kInfo) / sizeof(kInfo[0]) == XSE_UNEXPECTED_REQUEST + 1);
  return kInfo[code];
}

}  // namespace

XmppStatus XmppEngineImpl::SendStanzaError(const XmlElement* stanza, XmppStanzaError code,
                                           const std::string& text) {
  if (state_ == STATE_CLOSED) return XMPP_RETURN_BADSTATE;
  if (!stanza || code < XSE_BAD_REQUEST || code > XSE_UNEXPECTED_REQUEST)
    return XMPP_RETURN_BADARGUMENT;

  XmlElement answer(stanza->Name());
  answer.AddAttr(QN_TYPE, STR_ERROR);
  // The sender becomes the addressee; the server stamps our own address.
  for (const XmlAttr* attr = stanza->FirstAttr(); attr; attr = attr->NextAttr()) {
    if (attr->Name() == QN_TO || attr->Name() == QN_TYPE) continue;
    if (attr->Name() == QN_FROM) {
      answer.AddAttr(QN_TO, attr->Value());
    } else {
      answer.AddAttr(attr->Name(), attr->Value());
    }
  }
  for (const XmlChild* child = stanza->FirstChild(); child; child = child->NextChild()) {
    if (child->IsText()) {
      answer.AddText(child->AsText()->Text());
    } else {
      answer.AddElement(new XmlElement(*child->AsElement()));
    }
  }

  const StanzaErrorInfo& info = ErrorInfo(code);
  auto error = std::make_unique<XmlElement>(QN_ERROR);
  error->AddAttr(QN_CODE, info.code);
  error->AddAttr(QN_TYPE, info.type);
  error->AddElement(new XmlElement(*info.condition, true));
  if (!text.empty()) {
    auto text_element = std::make_unique<XmlElement>(QN_STANZA_TEXT, true);
    text_element->AddText(text);
    error->AddElement(text_element.release());
  }
  answer.AddElement(error.release());
  return SendStanza(&answer);
}

}  // namespace buzz
