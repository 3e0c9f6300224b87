// Fuzz target: arbitrary bytes, in chunks, fed to an engine after a good login.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/tests/xmpptestutil.h"

namespace {

// Takes IQs and answers each with a result, so routing also produces output.
class AnsweringHandler : public buzz::XmppStanzaHandler {
 public:
  explicit AnsweringHandler(buzz::XmppEngine* engine) : engine_(engine) {}
  bool HandleStanza(const buzz::XmlElement* stanza) override {
    if (stanza->Name() != buzz::QN_IQ || stanza->Attr(buzz::QN_TYPE) != buzz::STR_SET)
      return false;
    buzz::XmlElement result(buzz::QN_IQ);
    result.AddAttr(buzz::QN_TYPE, buzz::STR_RESULT);
    result.AddAttr(buzz::QN_ID, stanza->Attr(buzz::QN_ID));
    engine_->SendStanza(&result);
    return true;
  }

 private:
  buzz::XmppEngine* const engine_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  buzz::testing_util::MemoryOutput out;
  std::unique_ptr<buzz::XmppEngine> engine = buzz::testing_util::MakeEngine(&out);
  if (!buzz::testing_util::LogIn(engine.get())) abort();
  AnsweringHandler handler(engine.get());
  engine->AddStanzaHandler(&handler, buzz::XmppEngine::HL_TYPE);
  out.ClearWrites();

  // Each chunk is led by one byte that gives its length.
  size_t pos = 0;
  while (pos < size) {
    const size_t chunk = 1 + data[pos] % 97;
    ++pos;
    const size_t len = chunk < size - pos ? chunk : size - pos;
    const size_t writes_before = out.writes.size();
    engine->HandleInput(reinterpret_cast<const char*>(data + pos), len);
    if (out.writes.size() > writes_before + 1) abort();  // one write per call
    pos += len;
  }

  const buzz::XmppEngine::State state = engine->GetState();
  if (state == buzz::XmppEngine::STATE_CLOSED) {
    if (out.closes != 1 || engine->GetError(nullptr) == buzz::XmppEngine::ERROR_NONE) abort();
  } else if (state != buzz::XmppEngine::STATE_OPEN || out.closes != 0) {
    abort();
  }
  return 0;
}
