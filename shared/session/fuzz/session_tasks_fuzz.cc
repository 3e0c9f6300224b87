// Fuzzes the session tasks' parsers: arbitrary stanzas to the parsers directly and through a logged-in client.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/director.h"
#include "shared/foundation/log.h"
#include "shared/session/cfriendstore.h"
#include "shared/session/checkactivegametask.h"
#include "shared/session/joinactivegametask.h"
#include "shared/session/messagepushtask.h"
#include "shared/session/periodicpingouttask.h"
#include "shared/session/rosterouttask.h"
#include "shared/session/sender_check.h"
#include "shared/session/setpushtokentask.h"
#include "shared/session/subscriptionpushtask.h"
#include "shared/session/tests/fake_task_hub.h"
#include "shared/session/vcardtask.h"
#include "shared/session/xmpplistenertask.h"
#include "talk/base/thread.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/tests/memorysocket.h"
#include "xmpp/tests/testlogin.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmpppump.h"

namespace {

// Feeds one input through the session code twice: parsed as a single stanza and handed straight to
// the parsers, then as raw bytes to a client logged in over a memory socket with the session tasks
// started on it. The thread and the task hub are created on the first run and kept; pump, socket
// and client are new each time. Results are discarded, so a run can reveal only crashes, hangs and
// sanitizer reports.
struct Push {
  std::string text;
};

class AnyQueryListener : public buzz::XmppListenerTask<Push> {
 public:
  AnyQueryListener() : XmppListenerTask(buzz::QName("fuzz:push", "query")) {
    // The callback owns the record that ExtractFromPacket made, so it has to delete it.
    SetCallback([](Push* push) { delete push; });
  }

 protected:
  std::unique_ptr<Push> ExtractFromPacket(const buzz::XmlElement* stanza) override {
    return std::make_unique<Push>(Push{stanza->Str()});
  }
};

// Dispatches queued messages without waiting until none is left, then runs the scheduler's
// functions once. Whatever those functions post to the thread stays there until the next call.
void Drain(talk_base::Thread* thread) {
  talk_base::Message msg;
  while (thread->Get(&msg, 0, false)) thread->Dispatch(&msg);
  vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
}

// The parsers and checks that read a whole stanza, called directly.
void ParseDirectly(buzz::XmppClient* client, const buzz::XmlElement* stanza) {
  talk_common::CheckActiveGameTask check(client);
  talk_common::JoinActiveGameTask join(client);
  for (bool ok : {true, false}) {
    check.ExtractFromPacket(ok, stanza);
    join.ExtractFromPacket(ok, stanza);
  }
  buzz::MessagePushTask messages(client);
  messages.Classify(stanza);
  buzz::IsFromSessionService(stanza, client->jid(), buzz::Jid("play.game.test"));
  CFriendStore store;
  CFriend* record = new CFriend(stanza->BodyText(), stanza->Attr(buzz::QN_ID),
                                stanza->Attr(buzz::QN_FROM), stanza->Attr(buzz::QN_TYPE), "");
  store.AddFriend(record);
  store.GetFriendListContainingString(stanza->Attr(buzz::QN_TO));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static talk_base::AutoThread* thread = [] {
    ravlen::Log::getInstance()->setLogMask(0);
    return new talk_base::AutoThread();
  }();
  static buzz::FakeTaskHub* hub = new buzz::FakeTaskHub("play.game.test");
  const std::string input(reinterpret_cast<const char*>(data), size);

  buzz::XmppClientSettings settings =
      buzz::AliceSettings(talk_base::SocketAddress("127.0.0.1", 5222));
  buzz::MemorySocket::Record record;
  auto pump = std::make_unique<buzz::XmppPump>();
  auto socket = std::make_unique<buzz::MemorySocket>(&record);
  // DoLogin takes the socket over, so this raw pointer is the only way left to feed it and is
  // valid only while the pump keeps the socket.
  buzz::MemorySocket* memory = socket.get();
  pump->DoLogin(settings, std::move(socket));
  hub->client = pump->client();
  Drain(thread);
  memory->Connected();
  // The stream header and the SASL success arrive in one piece, and the success element itself
  // carries the full JID.
  memory->Feed(
      "<stream:stream xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\" "
      "id=\"f\" version=\"1.0\"><success xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">"
      "<jid>alice@game.test/Tarsu</jid></success>");
  Drain(thread);

  // Input that does not parse into one element skips the direct calls but still reaches the stream
  // parser below.
  if (std::unique_ptr<buzz::XmlElement> stanza = buzz::XmlElement::ForStr(input)) {
    ParseDirectly(pump->client(), stanza.get());
  }

  // Every session task listening while the same bytes arrive from the server.
  buzz::XmppClient* client = pump->client();
  // The tasks are not deleted here: in libjingle a started task belongs to its runner.
  auto* keep_alive = new buzz::PeriodicPingOutTask(client);
  keep_alive->Send();
  keep_alive->Start();
  (new AnyQueryListener())->Start();
  (new buzz::MessagePushTask(client))->Start();
  (new buzz::SubscriptionPushTask(client))->Start();
  auto* check = new talk_common::CheckActiveGameTask();
  check->GetActiveTable(buzz::Jid("play.game.test"));
  check->SetCallback([](bool, talk_common::ActiveGameCheckStruct* r) { delete r; });
  check->Start();
  auto* token = new buzz::SetPushTokenTask(client);
  token->SendSetPushToken("t", "d");
  token->Start();
  auto* roster = new buzz::RosterOutTask(client);
  roster->Send();
  roster->Start();
  auto* vcard = new buzz::VCardTask(client);
  vcard->SendGet(buzz::Jid("bob@game.test"), "bob");
  vcard->Start();
  Drain(thread);
  memory->Feed(input);
  Drain(thread);
  // Children still running are ended by disconnecting, and the last drain handles what that queues
  // while the pump still exists.
  if (!pump->AllChildrenDone()) pump->client()->Disconnect();
  Drain(thread);
  // The hub outlives this run's pump, so the pointer would dangle into the next run.
  hub->client = nullptr;
  return 0;
}
