// The theme store and voice packs: purchases, the store hash and items, and the featured-theme push.
#include "shared/tasks/themestoretasks.h"

#include "shared/session/task_hub.h"
#include "shared/tasks/task_xml.h"
#include "xmpp/constants.h"

namespace buzz {
namespace {

constexpr char kNsFeatured[] = "game:iq:broadcast:featuredtheme";
constexpr char kNsPurchase[] = "game:iq:purchasetheme";
constexpr char kNsHash[] = "game:iq:themehash";
constexpr char kNsItems[] = "game:iq:themeitems";
constexpr char kNsVoice[] = "game:iq:voiceitems";

using talk_common::ChildText;

void AddEmptyQuery(XmlElement* iq, const char* ns) {
  iq->AddElement(std::make_unique<XmlElement>(QName(ns, "query"), true));
}

}  // namespace

FeaturedThemeListenerTask::FeaturedThemeListenerTask()
    : FeaturedThemeListenerTask(TaskHub::Get()->getXmppClient()) {}

FeaturedThemeListenerTask::FeaturedThemeListenerTask(talk_base::TaskParent* parent)
    : XmppListenerTask(parent, QName(kNsFeatured, "query")) {}

std::unique_ptr<VirtualTheme> FeaturedThemeListenerTask::ExtractFromPacket(
    const XmlElement* stanza) {
  auto theme = std::make_unique<VirtualTheme>();
  const XmlElement* query = stanza->FirstNamed(QName(kNsFeatured, "query"));
  const XmlElement* item = query ? query->FirstNamed(QName(kNsFeatured, "theme")) : nullptr;
  if (item == nullptr) return theme;
  theme->name = ChildText(item, QName(kNsFeatured, "name"));
  theme->cost = ChildText(item, QName(kNsFeatured, "cost"));
  theme->index = ChildText(item, QName(kNsFeatured, "index"));
  theme->url = ChildText(item, QName(kNsFeatured, "url_vistrel"));
  theme->hash = ChildText(item, QName(kNsFeatured, "hash"));
  theme->sshash = ChildText(item, QName(kNsFeatured, "sshash"));
  theme->ssurl = ChildText(item, QName(kNsFeatured, "ssurl_vistrel"));
  return theme;
}

void GamePurchaseThemeTask::purchaseTheme(const std::string& to, const std::string& name,
                                          const std::string& index, const std::string& cost) {
  name_ = name;
  index_ = index;
  cost_ = cost;
  auto query = std::make_unique<XmlElement>(QName(kNsPurchase, "query"), true);
  if (index != "0") query->AddElement(talk_common::TextElement(QName(kNsPurchase, "index"), index, true));
  MakePacket(STR_SET, Jid(to))->AddElement(std::move(query));
}

std::unique_ptr<VirtualTheme> GamePurchaseThemeTask::ExtractFromPacket(bool ok,
                                                                       const XmlElement* stanza) {
  const XmlElement* query = stanza->FirstNamed(QName(kNsPurchase, "query"));
  if (query == nullptr) return nullptr;
  auto theme = std::make_unique<VirtualTheme>();
  theme->sender = Jid(stanza->Attr(QN_FROM)).BareJid().Str();
  if (ok) {
    theme->name = name_;
    const XmlElement* cost = query->FirstNamed(QName(kNsPurchase, "cost"));
    theme->cost = cost ? cost->BodyText() : "0";
    const XmlElement* index = query->FirstNamed(QName(kNsPurchase, "index"));
    theme->index = index ? index->BodyText() : "-1";
    theme->url = ChildText(query, QName(kNsPurchase, "url_vistrel"));
    theme->hash = ChildText(query, QName(kNsPurchase, "hash"));
  } else {
    theme->error = ChildText(stanza, QName(kNsPurchase, "error"));
    theme->name = name_;
    theme->index = index_;
    theme->cost = cost_;
  }
  return theme;
}

void GetThemeStoreHashTask::GetThemeStoreHash(const std::string& to) {
  AddEmptyQuery(MakePacket(STR_SET, Jid(to)), kNsHash);
}

std::unique_ptr<std::string> GetThemeStoreHashTask::ExtractFromPacket(bool ok,
                                                                      const XmlElement* stanza) {
  const XmlElement* query = stanza->FirstNamed(QName(kNsHash, "query"));
  if (query == nullptr) return nullptr;
  if (!ok) return std::make_unique<std::string>("Error occured while retrieving theme.");
  return std::make_unique<std::string>(ChildText(query, QName(kNsHash, "themehash")));
}

std::unique_ptr<VirtualThemeStore> ReadThemeStore(bool ok, const XmlElement* stanza,
                                                  const std::string& ns, const char* ssurl) {
  const XmlElement* query = stanza->FirstNamed(QName(ns, "query"));
  if (query == nullptr) return nullptr;
  auto store = std::make_unique<VirtualThemeStore>();
  if (!ok) {
    store->error = "Error occured while retrieving theme";
    return store;
  }
  store->count = ChildText(query, QName(ns, "count"));
  store->url = ChildText(query, QName(ns, "url_vistrel"));
  const QName category_name(ns, "category");
  const QName item_name(ns, "themeitem");
  for (const XmlElement* c = query->FirstNamed(category_name); c; c = c->NextNamed(category_name)) {
    auto category = std::make_unique<VirtualThemeCategory>();
    category->type = c->Attr(QName("", "ctype"));
    for (const XmlElement* t = c->FirstNamed(item_name); t; t = t->NextNamed(item_name)) {
      auto theme = std::make_unique<VirtualTheme>();
      theme->hash = ChildText(t, QName(ns, "hash"));
      theme->name = ChildText(t, QName(ns, "name"));
      theme->cost = ChildText(t, QName(ns, "cost"));
      theme->index = ChildText(t, QName(ns, "index"));
      theme->url = ChildText(t, QName(ns, "url_vistrel"));
      theme->sshash = ChildText(t, QName(ns, "sshash"));
      theme->ssurl = ChildText(t, QName(ns, ssurl));
      category->items.push_back(std::move(theme));
    }
    store->categories.push_back(std::move(category));
  }
  return store;
}

void GetThemeStoreItemsTask::GetThemeStoreItems(const std::string& to, const std::string& hash) {
  hash_ = hash;
  AddEmptyQuery(MakePacket(STR_SET, Jid(to)), kNsItems);
}

std::unique_ptr<VirtualThemeStore> GetThemeStoreItemsTask::ExtractFromPacket(
    bool ok, const XmlElement* stanza) {
  return ReadThemeStore(ok, stanza, kNsItems, "ssurl_vistrel");
}

void GetVoiceFilesTask::GetVoiceStoreItems(const std::string& to, const std::string& hash) {
  hash_ = hash;
  AddEmptyQuery(MakePacket(STR_SET, Jid(to)), kNsVoice);
}

std::unique_ptr<VirtualThemeStore> GetVoiceFilesTask::ExtractFromPacket(bool ok,
                                                                        const XmlElement* stanza) {
  return ReadThemeStore(ok, stanza, kNsVoice, "ssurl");
}

}  // namespace buzz
