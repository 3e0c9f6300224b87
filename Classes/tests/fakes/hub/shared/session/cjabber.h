// A fake session hub for the dialogs' tests: a hub whose state the test sets.
// The dialogs' test binary compiles the dialogs with this folder ahead of
// the tree, so "shared/session/cjabber.h" names this class there.
#ifndef CLASSES_TESTS_FAKES_HUB_SHARED_SESSION_CJABBER_H_
#define CLASSES_TESTS_FAKES_HUB_SHARED_SESSION_CJABBER_H_

#include <exception>
#include <memory>

class JabberException : public std::exception {
 public:
  const char* what() const noexcept override { return "Jabber not initialised. Call init() first"; }
};

class CJabber {
 public:
  static CJabber* getInstance() {
    if (!hub()) throw JabberException();
    return hub().get();
  }
  static bool isJabberInitialised() { return hub() != nullptr; }
  int GetJabberState() const { return m_state; }

  // Test controls: make the hub (state 0), set its state, drop it.
  static CJabber* fakeInit() {
    hub().reset(new CJabber());
    return hub().get();
  }
  static void fakeDestruct() { hub().reset(); }
  void fakeSetState(int state) { m_state = state; }

 private:
  CJabber() = default;
  static std::unique_ptr<CJabber>& hub() {
    static std::unique_ptr<CJabber> instance;
    return instance;
  }
  int m_state = 0;
};

#endif  // CLASSES_TESTS_FAKES_HUB_SHARED_SESSION_CJABBER_H_
