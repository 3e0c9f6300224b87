// The XMPP stream engine's interface and the handler interfaces it calls.
#ifndef XMPP_XMPPENGINE_H_
#define XMPP_XMPPENGINE_H_

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "xmpp/jid.h"

namespace buzz {

class SaslHandler;
class XmlElement;

// Result of the engine's, the client's and the pump's operations.
enum XmppStatus {
  XMPP_RETURN_OK = 0,
  XMPP_RETURN_BADARGUMENT = 1,
  XMPP_RETURN_BADSTATE = 2,
};

// Stanza error conditions for SendStanzaError; each names a condition, a type and a code.
enum XmppStanzaError {
  XSE_BAD_REQUEST = 0,
  XSE_CONFLICT,
  XSE_FEATURE_NOT_IMPLEMENTED,
  XSE_FORBIDDEN,
  XSE_GONE,
  XSE_INTERNAL_SERVER_ERROR,
  XSE_ITEM_NOT_FOUND,
  XSE_JID_MALFORMED,
  XSE_NOT_ACCEPTABLE,
  XSE_NOT_ALLOWED,
  XSE_PAYMENT_REQUIRED,
  XSE_RECIPIENT_UNAVAILABLE,
  XSE_REDIRECT,
  XSE_REGISTRATION_REQUIRED,
  XSE_SERVER_NOT_FOUND,
  XSE_SERVER_TIMEOUT,
  XSE_RESOURCE_CONSTRAINT,
  XSE_SERVICE_UNAVAILABLE,
  XSE_SUBSCRIPTION_REQUIRED,
  XSE_UNDEFINED_CONDITION,
  XSE_UNEXPECTED_REQUEST,
};

// Where the engine's output goes: the socket side of the client.
class XmppOutputHandler {
 public:
  virtual ~XmppOutputHandler() = default;
  // Bytes for the connection. Each engine call produces at most one write.
  virtual void WriteOutput(const char* bytes, size_t len) = 0;
  // Begin the TLS handshake, expecting a certificate for |domain|. The engine
  // writes nothing more until XmppEngine::TlsConnected is called.
  virtual void StartTls(const std::string& domain) = 0;
  // Close the connection; the engine writes nothing afterwards.
  virtual void CloseConnection() = 0;
};

// Told after each change of the engine state, once per outermost engine call.
class XmppSessionHandler {
 public:
  virtual ~XmppSessionHandler() = default;
  virtual void OnStateChange(int state) = 0;
};

// A registered receiver of incoming stanzas.
class XmppStanzaHandler {
 public:
  virtual ~XmppStanzaHandler() = default;
  // True when the handler takes the stanza. The stanza belongs to the engine
  // and lives only for the call; a handler that keeps it copies it.
  virtual bool HandleStanza(const XmlElement* stanza) = 0;
};

using XmppIqCookie = void*;

// Receiver of the answer to an IQ sent with XmppEngine::SendIq.
class XmppIqHandler {
 public:
  virtual ~XmppIqHandler() = default;
  virtual void OnIqResponse(XmppIqCookie cookie, const XmlElement* stanza) = 0;
};

// A passive XMPP client stream: bytes in, stanzas routed to handlers, text out.
// Every call must come from one thread (the session's XMPP thread).
class XmppEngine {
 public:
  enum State {
    STATE_NONE = 0,     // no engine yet (used by the pump and the hub)
    STATE_START = 1,    // created; the setters work only here
    STATE_OPENING = 2,  // connected, login running
    STATE_OPEN = 3,     // logged in, full JID bound
    STATE_CLOSED = 4,   // final
  };

  enum Error {
    ERROR_NONE = 0,
    ERROR_XML = 1,                // malformed XML, or a second stream header
    ERROR_STREAM = 2,             // a stream error element arrived
    ERROR_VERSION = 3,            // the server's answer was not a valid stream header
    ERROR_UNAUTHORIZED = 4,       // the server refused the login
    ERROR_TLS = 5,                // data arrived while the TLS handshake ran
    ERROR_AUTH = 6,               // no login mechanism or login element
    ERROR_BIND = 7,
    ERROR_CONNECTION_CLOSED = 8,  // ConnectionClosed(0)
    ERROR_DOCUMENT_CLOSED = 9,    // the server ended the stream
    ERROR_SOCKET = 10,            // ConnectionClosed(n), subcode n
    ERROR_NETWORK_TIMEOUT = 11,
    ERROR_MISSING_USERNAME = 12,  // the login answer names a missing user name
  };

  // Stanza handler levels. HL_PEEK handlers see every stanza and cannot take
  // it; HL_SINGLE to HL_ALL are asked in that order until one takes it;
  // HL_NONE is never asked.
  enum HandlerLevel {
    HL_NONE = 0,
    HL_PEEK = 1,
    HL_SINGLE = 2,
    HL_SENDER = 3,
    HL_TYPE = 4,
    HL_ALL = 5,
    HL_COUNT = 6,
  };

  // A new engine in STATE_START.
  static std::unique_ptr<XmppEngine> Create();

  virtual ~XmppEngine() = default;

  // Setters: STATE_START only, else XMPP_RETURN_BADSTATE.
  virtual XmppStatus SetOutputHandler(XmppOutputHandler* handler) = 0;
  virtual XmppStatus SetSessionHandler(XmppSessionHandler* handler) = 0;
  // The login JID: node is the user name, domain the XMPP domain.
  virtual XmppStatus SetUser(const Jid& jid) = 0;
  virtual XmppStatus SetSaslHandler(std::unique_ptr<SaslHandler> handler) = 0;
  // With TLS on, the TLS handshake runs before the stream header is written.
  virtual XmppStatus SetUseTls(bool use_tls) = 0;
  // A non-empty |host_name| becomes the stream header's "to"; a non-empty
  // |domain| the name the TLS certificate is checked against.
  virtual XmppStatus SetTlsServer(const std::string& host_name, const std::string& domain) = 0;
  virtual XmppStatus SetRequestedResource(const std::string& resource) = 0;
  // The stream header's xml:lang; accepted in every state.
  virtual XmppStatus SetLanguage(const std::string& language) = 0;

  virtual const Jid& GetUser() = 0;
  virtual const std::string& GetRequestedResource() = 0;
  virtual bool GetUseTls() = 0;
  virtual State GetState() = 0;
  virtual bool IsEncrypted() = 0;
  // The first error; stores its subcode when |subcode| is given.
  virtual Error GetError(int* subcode) = 0;
  // The last stream error element received, owned by the engine, or null.
  virtual const XmlElement* GetStreamError() = 0;
  // The bound full JID once open.
  virtual const Jid& FullJid() = 0;

  // The socket is connected: STATE_OPENING, and the login starts writing.
  virtual XmppStatus Connect() = 0;
  // The TLS handshake asked for through XmppOutputHandler::StartTls finished;
  // the stream header and the login element follow in one write.
  virtual XmppStatus TlsConnected() = 0;
  // Bytes read from the connection (STATE_OPENING and STATE_OPEN only).
  virtual XmppStatus HandleInput(const char* bytes, size_t len) = 0;
  // The connection closed: |subcode| 0 is ERROR_CONNECTION_CLOSED, any other ERROR_SOCKET.
  virtual XmppStatus ConnectionClosed(int subcode) = 0;
  // Ends the stream (closing tag when open) without setting an error.
  virtual XmppStatus Disconnect() = 0;

  // Appends |handler| to the handlers of |level|.
  virtual XmppStatus AddStanzaHandler(XmppStanzaHandler* handler, HandlerLevel level) = 0;
  // Removes every registration of |handler|; XMPP_RETURN_BADARGUMENT when there was none.
  virtual XmppStatus RemoveStanzaHandler(XmppStanzaHandler* handler) = 0;

  // Sends a stanza (queued while the login runs, written after its success).
  // The caller keeps |stanza|.
  virtual XmppStatus SendStanza(const XmlElement* stanza) = 0;
  // Writes |text| unchanged; not while the login runs.
  virtual XmppStatus SendRaw(const std::string& text) = 0;
  // Sends an IQ get or set and routes its answer (same id, from its "to") to |handler|.
  virtual XmppStatus SendIq(const XmlElement* iq, XmppIqHandler* handler,
                            XmppIqCookie* cookie) = 0;
  // Forgets a pending SendIq; its handler goes to |*handler| when given.
  virtual XmppStatus RemoveIqHandler(XmppIqCookie cookie, XmppIqHandler** handler) = 0;
  // Answers |stanza| with a stanza error of |code|, with |text| when not empty.
  virtual XmppStatus SendStanzaError(const XmlElement* stanza, XmppStanzaError code,
                                     const std::string& text) = 0;

  // "0", "1", ...: the next stanza id.
  virtual std::string NextId() = 0;
};

}  // namespace buzz

#endif  // XMPP_XMPPENGINE_H_
