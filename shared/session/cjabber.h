// The session hub: one per process; owns the settings and, per session, the XMPP thread, pump and client.
#ifndef SHARED_SESSION_CJABBER_H_
#define SHARED_SESSION_CJABBER_H_

#include <atomic>
#include <exception>

#include "xmpp/xmppengine.h"

// Thrown by CJabber::getInstance before CJabber::init.
class JabberException : public std::exception {
 public:
  const char* what() const noexcept override { return "Jabber not initialised. Call init() first"; }
};

// The hub's singleton and its session state; the sessions themselves join
// with the XMPP thread. Until a hub is made the session counts as none.
class CJabber {
 public:
  CJabber(const CJabber&) = delete;
  CJabber& operator=(const CJabber&) = delete;

  // The hub; throws JabberException before init.
  static CJabber* getInstance();
  static bool isJabberInitialised();

  int GetJabberState() const { return m_state.load(); }

 private:
  CJabber() = default;

  static std::atomic<CJabber*> m_jabber;
  std::atomic<int> m_state{buzz::XmppEngine::STATE_NONE};
};

#endif  // SHARED_SESSION_CJABBER_H_
