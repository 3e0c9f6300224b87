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
#include "shared/tasks/getvcardinfotask.h"
#include "shared/tasks/processdeeplinktask.h"
#include "talk/base/thread.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/xmpppump.h"

namespace {

// The tasks only parse here: they are built on a client that never runs.
struct Parsers {
  Parsers()
      : analytics(pump.client()),
        admin(pump.client()),
        posts(pump.client()),
        links(pump.client()),
        friends(pump.client()) {
    ravlen::Log::getInstance()->setLogMask(0);
    vistrel::FileUtils::getInstance()->setWritablePath("/tmp/push_parsers_fuzz." +
                                                       std::to_string(getpid()) + "/");
  }
  talk_base::AutoThread thread;
  buzz::XmppPump pump;
  talk_common::AnalyticsParameterTask analytics;
  talk_common::GameAdminMessageListenerTask admin;
  buzz::GameFBPostListenerTask posts;
  talk_common::ProcessDeeplinkTask links;
  buzz::FriendsInfoTask friends;
};

void ParseAll(Parsers& p, const buzz::XmlElement* iq) {
  p.analytics.ExtractFromPacket(iq);
  p.admin.ExtractFromPacket(iq);
  p.posts.ExtractFromPacket(iq);
  p.links.ExtractFromPacket(iq);
  p.friends.ExtractFromPacket(iq);
  for (bool set : {true, false}) {
    buzz::GetVcardInfoTask vcard(p.pump.client());
    auto* card = new VCardInfoStrt();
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
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Parsers* parsers = new Parsers();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The bytes as a whole stanza, and as the body of each task's query.
  if (auto iq = buzz::XmlElement::ForStr(text)) ParseAll(*parsers, iq.get());
  const std::string type = size > 0 && (data[0] & 1) ? "get" : "set";
  const char* ns = kNamespaces[size % (sizeof(kNamespaces) / sizeof(kNamespaces[0]))];
  const std::string wrapped = "<iq xmlns='jabber:client' type='" + type + "' to='fb_1@game.test'>"
                              "<query xmlns='" + std::string(ns) + "'>" + text + "</query></iq>";
  if (auto iq = buzz::XmlElement::ForStr(wrapped)) ParseAll(*parsers, iq.get());
  return 0;
}
