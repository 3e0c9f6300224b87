// The theme store and voice packs: purchases, the store hash and items, and the featured-theme push.
#ifndef SHARED_TASKS_THEMESTORETASKS_H_
#define SHARED_TASKS_THEMESTORETASKS_H_

#include <memory>
#include <string>
#include <vector>

#include "shared/session/xmpplistenertask.h"
#include "shared/session/xmppnotifiertask.h"

namespace buzz {

// One theme or voice-pack item.
struct VirtualTheme {
  std::string sender;  // bare JID of a purchase answer's sender
  std::string error;   // a purchase error's text
  std::string hash;
  std::string name;
  std::string cost;
  std::string index;
  std::string url;
  std::string sshash;
  std::string ssurl;
};

struct VirtualThemeCategory {
  std::string type;  // the attribute ctype
  std::vector<std::unique_ptr<VirtualTheme>> items;
};

// The theme store or the voice-pack store.
struct VirtualThemeStore {
  std::string reserved1;
  std::string url;
  std::string reserved2;
  std::string count;
  std::string error;
  std::vector<std::unique_ptr<VirtualThemeCategory>> categories;
};

// The featured theme pushed in "game:iq:broadcast:featuredtheme".
class FeaturedThemeListenerTask : public XmppListenerTask<VirtualTheme> {
 public:
  FeaturedThemeListenerTask();
  explicit FeaturedThemeListenerTask(talk_base::TaskParent* parent);
  std::unique_ptr<VirtualTheme> ExtractFromPacket(const XmlElement* stanza) override;
};

// A theme purchase in "game:iq:purchasetheme".
class GamePurchaseThemeTask : public XmppNotifierTask<VirtualTheme> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  // The "set" to |to|; the index goes out unless it is exactly "0".
  void purchaseTheme(const std::string& to, const std::string& name, const std::string& index,
                     const std::string& cost);
  // Null without a query.
  std::unique_ptr<VirtualTheme> ExtractFromPacket(bool ok, const XmlElement* stanza) override;

 private:
  std::string name_, index_, cost_;
};

// The theme store's hash in "game:iq:themehash".
class GetThemeStoreHashTask : public XmppNotifierTask<std::string> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  void GetThemeStoreHash(const std::string& to);
  std::unique_ptr<std::string> ExtractFromPacket(bool ok, const XmlElement* stanza) override;

 private:
  std::string unused_;
};

// Reads a store answer of themes or voice packs; |ssurl| names the element of the ss url.
std::unique_ptr<VirtualThemeStore> ReadThemeStore(bool ok, const XmlElement* stanza,
                                                  const std::string& ns, const char* ssurl);

// The theme store's items in "game:iq:themeitems".
class GetThemeStoreItemsTask : public XmppNotifierTask<VirtualThemeStore> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  // |hash| is kept, not sent.
  void GetThemeStoreItems(const std::string& to, const std::string& hash);
  std::unique_ptr<VirtualThemeStore> ExtractFromPacket(bool ok, const XmlElement* stanza) override;

 private:
  std::string hash_;
};

// The voice-pack store's items in "game:iq:voiceitems".
class GetVoiceFilesTask : public XmppNotifierTask<VirtualThemeStore> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  // |hash| is kept, not sent.
  void GetVoiceStoreItems(const std::string& to, const std::string& hash);
  std::unique_ptr<VirtualThemeStore> ExtractFromPacket(bool ok, const XmlElement* stanza) override;

 private:
  std::string hash_;
};

}  // namespace buzz

#endif  // SHARED_TASKS_THEMESTORETASKS_H_
