// Fuzzes every push and reply parser of the server-message tasks with arbitrary IQs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/file_utils.h"
#include "shared/foundation/log.h"
#include "shared/tasks/analyticsparametertask.h"
#include "shared/tasks/friendsinfotask.h"
#include "shared/tasks/gameadminmessagelistenertask.h"
#include "shared/tasks/gamefbpostlistenertask.h"
#include "shared/tasks/gamepromotionstask.h"
#include "shared/tasks/gamerequesttasks.h"
#include "shared/tasks/getvcardinfotask.h"
#include "shared/tasks/giftstoretasks.h"
#include "shared/tasks/pdmadtasks.h"
#include "shared/tasks/processdeeplinktask.h"
#include "shared/tasks/socialtasks.h"
#include "shared/tasks/themestoretasks.h"
#include "talk/base/thread.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/xmpppump.h"

namespace {

// The tasks only parse here: they are built on a client that never runs.
struct Parsers {
  // The list follows the declaration order below, because C++ builds members in that order
  // whatever is written here. Each task takes pump.client(), so the pump has to stay declared
  // ahead of all of them.
  Parsers()
      : analytics(pump.client()),
        admin(pump.client()),
        posts(pump.client()),
        links(pump.client()),
        friends(pump.client()),
        bought(pump.client()),
        received(pump.client()),
        featured(pump.client()),
        requests(pump.client()),
        replies(pump.client()),
        ads(pump.client()),
        shows(pump.client()) {
    ravlen::Log::getInstance()->setLogMask(0);
    // The vCard parser writes photos below this path, and the process id keeps parallel fuzzing
    // processes in separate directories. The trailing slash is needed because WritePhoto appends
    // the file name directly.
    vistrel::FileUtils::getInstance()->setWritablePath("/tmp/push_parsers_fuzz." +
                                                       std::to_string(getpid()) + "/");
  }
  // Comes first so that the calling thread has a talk_base::Thread before the pump and the tasks
  // are built; DrainQueue relies on it through Thread::Current().
  talk_base::AutoThread thread;
  buzz::XmppPump pump;
  talk_common::AnalyticsParameterTask analytics;
  talk_common::GameAdminMessageListenerTask admin;
  buzz::GameFBPostListenerTask posts;
  talk_common::ProcessDeeplinkTask links;
  buzz::FriendsInfoTask friends;
  talk_common::BuyGiftItemResponseListenerTask bought;
  talk_common::ReceiveGiftItemListenerTask received;
  buzz::FeaturedThemeListenerTask featured;
  buzz::GameRequestListenerTask requests;
  buzz::GameRequestResponseListenerTask replies;
  buzz::RavlenAdListenerTask ads;
  buzz::ShowAdListenerTask shows;
};

// The answer parsers of the request tasks, fresh for each answer.
template <typename Task>
void Answer(Parsers& p, const buzz::XmlElement* iq) {
  // One task takes both values of ok, true first, so the second call runs on whatever state the
  // first one left.
  Task task(p.pump.client());
  for (bool ok : {true, false}) task.ExtractFromPacket(ok, iq);
}

// Delivers what waits in this thread's queue, as no message loop runs here. With a wait of 0, Get
// returns false once nothing is due, and messages that a handler posts during Dispatch are picked
// up by the same loop.
void DrainQueue() {
  talk_base::Thread* thread = talk_base::Thread::Current();
  talk_base::Message msg;
  while (thread->Get(&msg, 0, false)) thread->Dispatch(&msg);
}

// Gives one stanza first to the listeners, which live on between inputs, and then to answer tasks
// built for this call alone.
void ParseAll(Parsers& p, const buzz::XmlElement* iq) {
  p.analytics.ExtractFromPacket(iq);
  p.admin.ExtractFromPacket(iq);
  p.posts.ExtractFromPacket(iq);
  p.links.ExtractFromPacket(iq);
  p.friends.ExtractFromPacket(iq);
  p.bought.ExtractFromPacket(iq);
  p.received.ExtractFromPacket(iq);
  p.featured.ExtractFromPacket(iq);
  // The signal-based listeners parse while they take the push.
  p.requests.HandleStanza(iq);
  p.replies.HandleStanza(iq);
  p.ads.HandleStanza(iq);
  p.shows.HandleStanza(iq);
  DrainQueue();
  Answer<talk_common::BuyGiftItemTask>(p, iq);
  Answer<talk_common::GetGiftStoreHashTask>(p, iq);
  Answer<talk_common::GetGiftStoreItemsTask>(p, iq);
  Answer<buzz::GamePurchaseThemeTask>(p, iq);
  Answer<buzz::GetThemeStoreHashTask>(p, iq);
  Answer<buzz::GetThemeStoreItemsTask>(p, iq);
  Answer<buzz::GetVoiceFilesTask>(p, iq);
  Answer<buzz::GamePromotionsTask>(p, iq);
  Answer<talk_common::GameChatActionsTask>(p, iq);
  Answer<talk_common::GetLeaderBoardTask>(p, iq);
  Answer<buzz::FacebookInvitationTask>(p, iq);
  Answer<talk_common::GetPdmsTask>(p, iq);
  // The vCard task does not fit Answer: its reply reader depends on which request was prepared,
  // and ExtractFromPacket gives the record away. Each direction therefore gets a new, prepared
  // task.
  for (bool set : {true, false}) {
    buzz::GetVcardInfoTask vcard(p.pump.client());
    // A new task is still in its initial state, so the Send call accepts the card and the task
    // owns it from then on.
    auto* card = new VCardInfoStrt();
    // Passes IsSafeName, so a get reply with a photo reaches WritePhoto under a name ending in
    // "fuzz.jpg".
    card->fb_id = "fuzz";
    if (set) {
      vcard.SendSetVcard(card, buzz::Jid("tarsu.game.test"));
    } else {
      vcard.SendGetVcard(card, buzz::Jid("tarsu.game.test"));
    }
    vcard.ExtractFromPacket(true, iq);
  }
}

const char* const kNamespaces[] = {
    "game:iq:analyticsparameters", "ravlen:game:adminmessage", "game:iq:fbpost",
    "ravlen:game:deeplink",        "ravlen:game:contacts",     "ravlen:game:vcards",
    "game:iq:giftbuy",             "game:iq:giftshash",        "game:iq:giftitems",
    "game:iq:buygiftRes",          "game:iq:recvgift",         "game:iq:broadcast:featuredtheme",
    "game:iq:purchasetheme",       "game:iq:themehash",        "game:iq:themeitems",
    "game:iq:voiceitems",          "game:iq:promotions",       "game:iq:confirm",
    "game:iq:reply",               "game:iq:list",             "game:iq:chatactions",
    "morvath:iq:leaderboard",      "game:iq:pdm",              "game:iq:ravlenad",
    "game:iq:ad",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept for the whole process, so its destructor does not run
  // between inputs.
  static Parsers* parsers = new Parsers();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The bytes as a whole stanza, and as the body of each task's query.
  if (auto iq = buzz::XmlElement::ForStr(text)) ParseAll(*parsers, iq.get());
  // The lowest bit of the first byte picks the type: '<' is 60, even, and gives "set". The size
  // test keeps an empty input from being read.
  const std::string type = size > 0 && (data[0] & 1) ? "get" : "set";
  // The input length picks one of the 25 namespaces: 27 bytes give index 2, "game:iq:fbpost".
  const char* ns = kNamespaces[size % (sizeof(kNamespaces) / sizeof(kNamespaces[0]))];
  // The text goes in unescaped, so it can form child elements or even close the query early. The
  // "to" address has a usable node, fb_1, from which the vCard set reply takes its file name.
  const std::string wrapped = "<iq xmlns='jabber:client' type='" + type + "' to='fb_1@game.test'>"
                              "<query xmlns='" + std::string(ns) + "'>" + text + "</query></iq>";
  if (auto iq = buzz::XmlElement::ForStr(wrapped)) ParseAll(*parsers, iq.get());
  return 0;
}
