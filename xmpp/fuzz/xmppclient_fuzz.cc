// Fuzzes the client after login: arbitrary server bytes in arbitrary pieces, with tasks listening.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "talk/base/thread.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/tests/memorysocket.h"
#include "xmpp/tests/testlogin.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmpppump.h"
#include "xmpp/xmpptask.h"

namespace {

// Takes every IQ "set", checks its sender and acknowledges it.
class AnyPush : public buzz::XmppTask {
 public:
  explicit AnyPush(talk_base::TaskParent* parent) : XmppTask(parent, buzz::XmppEngine::HL_ALL) {}
  bool HandleStanza(const buzz::XmlElement* stanza) override {
    // Returning false declines the stanza; only an IQ "set" is taken.
    if (stanza->Name() != buzz::QN_IQ || stanza->Attr(buzz::QN_TYPE) != buzz::STR_SET) return false;
    // Answering waits for ProcessStart, which empties this queue.
    QueueStanza(stanza);
    return true;
  }
  int ProcessStart() override {
    while (const buzz::XmlElement* stanza = NextStanza()) {
      // The result is ignored, so a mismatched sender is still answered; the "to" text goes
      // through the Jid parser either way.
      MatchResponseIqFromAddressee(stanza, buzz::Jid(stanza->Attr(buzz::QN_TO)), task_id());
      SendStanza(MakeIqResult(stanza).get());
    }
    return STATE_BLOCKED;
  }
};

// Gives the input an IQ "get" to answer; the reply's content is dropped.
class Request : public buzz::IqTask {
 public:
  explicit Request(talk_base::TaskParent* parent)
      : IqTask(parent, buzz::STR_GET, buzz::Jid("tarsu.game.test"),
               std::make_unique<buzz::XmlElement>(buzz::QName("fuzz:q", "query"), true)) {}
  void HandleResult(const buzz::XmlElement*) override {}
};

// Runs what is due without waiting: 0 is the wait in ms, and false keeps socket I/O out. Messages
// posted by a handler are picked up too.
void Drain(talk_base::Thread* thread) {
  talk_base::Message msg;
  while (thread->Get(&msg, 0, false)) thread->Dispatch(&msg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static talk_base::AutoThread* thread = new talk_base::AutoThread();
  buzz::XmppClientSettings settings =
      buzz::AliceSettings(talk_base::SocketAddress("127.0.0.1", 5222));
  // Declared before the pump, so it is destroyed after it.
  buzz::MemorySocket::Record record;
  auto pump = std::make_unique<buzz::XmppPump>();
  auto socket = std::make_unique<buzz::MemorySocket>(&record);
  // Kept because ownership moves into DoLogin; the feeding loop tests record.deleted before using
  // it again.
  buzz::MemorySocket* memory = socket.get();
  pump->DoLogin(settings, std::move(socket));
  (new AnyPush(pump->client()))->Start();
  (new Request(pump->client()))->Start();
  Drain(thread);
  memory->Connected();
  // The stream element stays open, so the input continues inside it.
  memory->Feed(
      "<stream:stream xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\" "
      "id=\"f\" version=\"1.0\"><success xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">"
      "<jid>alice@game.test/Tarsu</jid></success>");
  Drain(thread);
  // The first byte picks the piece size, so pieces end anywhere in a stanza.
  size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
  // Byte 0 is already spent. With data[0] = 200 and size 20, piece is 1 + 200 % 64 = 9, giving
  // pieces of 9, 9 and 1 bytes.
  for (size_t at = size > 0 ? 1 : 0; at < size && !record.deleted; at += piece) {
    memory->Feed(std::string(reinterpret_cast<const char*>(data) + at, std::min(piece, size - at)));
    Drain(thread);
  }
  if (!pump->AllChildrenDone()) pump->client()->Disconnect();
  // The thread outlives this run, so what the disconnect posted is dispatched while the pump and
  // record still exist.
  Drain(thread);
  return 0;
}
