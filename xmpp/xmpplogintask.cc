// The client side of the login to the game service, up to the open stream.
#include "xmpp/xmpplogintask.h"

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlconstants.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/saslmechanism.h"
#include "xmpp/xmppengineimpl.h"

namespace buzz {

XmppLoginTask::XmppLoginTask(XmppEngineImpl* engine) : engine_(engine), full_jid_(JID_EMPTY) {}

XmppLoginTask::~XmppLoginTask() = default;

bool XmppLoginTask::IncomingStanza(const XmlElement* element, bool is_stream_header) {
  current_ = element;
  current_is_header_ = is_stream_header;
  const bool result = Advance();
  current_ = nullptr;
  current_is_header_ = false;
  return result;
}

void XmppLoginTask::OutgoingStanza(const XmlElement* element) {
  queued_.push_back(std::make_unique<XmlElement>(*element));
}

bool XmppLoginTask::TlsConnected() {
  if (!tls_started_) return false;
  tls_started_ = false;
  state_ = LOGINSTATE_INIT;
  return IncomingStanza(nullptr, false);
}

void XmppLoginTask::EndRefusal() {
  if (IsAwaitingRefusal()) Failure(XmppEngine::ERROR_VERSION);
}

const XmlElement* XmppLoginTask::NextStanza() {
  const XmlElement* element = current_;
  current_ = nullptr;
  return element;
}

bool XmppLoginTask::Advance() {
  while (true) {
    switch (state_) {
      case LOGINSTATE_INIT: {
        // With TLS the handshake comes first and the one header follows it.
        if (engine_->tls_needed_) {
          state_ = LOGINSTATE_TLS_INIT;
          continue;
        }
        engine_->RaiseReset();
        features_.reset();
        engine_->InternalSendStart(engine_->user_jid_.domain());
        state_ = LOGINSTATE_AUTH_INIT;
        continue;
      }

      case LOGINSTATE_TLS_INIT: {
        if (!tls_started_) {
          engine_->StartTls(engine_->user_jid_.domain());
          engine_->tls_needed_ = false;
          tls_started_ = true;
          return true;
        }
        // Nothing may arrive before our own stream header.
        if (NextStanza()) return Failure(XmppEngine::ERROR_TLS);
        return true;
      }

      case LOGINSTATE_AUTH_INIT: {
        // Clear-text credentials leave an unencrypted stream only when the
        // settings allow it.
        if (engine_->ChooseBestSaslMechanism({"PLAIN"}, engine_->IsEncrypted()) != "PLAIN")
          return Failure(XmppEngine::ERROR_AUTH);
        mechanism_ = engine_->GetSaslMechanism("PLAIN");
        if (!mechanism_) return Failure(XmppEngine::ERROR_AUTH);
        std::unique_ptr<XmlElement> auth = mechanism_->StartSaslAuth();
        if (!auth) return Failure(XmppEngine::ERROR_AUTH);
        engine_->InternalSendStanza(auth.get());
        state_ = LOGINSTATE_STREAMSTART_SENT;
        continue;
      }

      case LOGINSTATE_STREAMSTART_SENT: {
        const bool is_header = current_is_header_;
        const XmlElement* element = NextStanza();
        if (!element) return true;
        if (is_header && HandleStartStream(element)) {
          state_ = LOGINSTATE_SASL_RUNNING;
          return true;
        }
        // A refusal sent in place of the stream header arrives as a root
        // start tag without children; its first child decides.
        if (is_header && element->Name() == QN_SASL_FAILURE) {
          refusal_root_ = true;
          return true;
        }
        if (element->FirstNamed(QN_SASL_NOT_AUTHORIZED) ||
            (refusal_root_ && element->Name() == QN_SASL_NOT_AUTHORIZED))
          return Failure(XmppEngine::ERROR_UNAUTHORIZED);
        return Failure(XmppEngine::ERROR_VERSION);
      }

      case LOGINSTATE_SASL_RUNNING: {
        const XmlElement* element = NextStanza();
        if (!element) return true;
        if (element->Name() == QN_SASL_SUCCESS) {
          const XmlElement* jid = element->FirstNamed(QN_SASL_JID);
          if (jid) full_jid_ = Jid(jid->BodyText());
          engine_->SignalBound(full_jid_);
          FlushQueuedStanzas();
          state_ = LOGINSTATE_DONE;
          return true;
        }
        if (element->FirstNamed(QN_MISSING_USERNAME))
          return Failure(XmppEngine::ERROR_MISSING_USERNAME);
        return Failure(XmppEngine::ERROR_UNAUTHORIZED);
      }

      case LOGINSTATE_DONE:
        return false;
    }
  }
}

bool XmppLoginTask::HandleStartStream(const XmlElement* element) {
  if (element->Name() != QN_STREAM_STREAM) return false;
  if (element->Attr(QN_XMLNS) != Constants::ns_client()) return false;
  if (element->Attr(QN_VERSION) != "1.0") return false;
  if (!element->HasAttr(QN_ID)) return false;
  stream_id_ = element->Attr(QN_ID);
  return true;
}

void XmppLoginTask::FlushQueuedStanzas() {
  for (const std::unique_ptr<XmlElement>& stanza : queued_) {
    engine_->InternalSendStanza(stanza.get());
  }
  queued_.clear();
}

bool XmppLoginTask::Failure(int reason) {
  state_ = LOGINSTATE_DONE;
  engine_->SignalError(static_cast<XmppEngine::Error>(reason), 0);
  return false;
}

bool XmppLoginTask::HandleFeatures(const XmlElement* element) {
  if (element->Name() != QN_STREAM_FEATURES) return false;
  features_ = std::make_unique<XmlElement>(*element);
  return true;
}

const XmlElement* XmppLoginTask::GetFeature(const QName& name) const {
  return features_ ? features_->FirstNamed(name) : nullptr;
}

}  // namespace buzz
