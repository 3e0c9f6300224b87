// The session hub's singleton.
#include "shared/session/cjabber.h"

std::atomic<CJabber*> CJabber::m_jabber{nullptr};

CJabber* CJabber::getInstance() {
  CJabber* hub = m_jabber.load();
  if (hub == nullptr) throw JabberException();
  return hub;
}

bool CJabber::isJabberInitialised() { return m_jabber.load() != nullptr; }
