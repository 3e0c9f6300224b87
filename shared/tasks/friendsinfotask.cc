// Listens for the pages of the friend list the game service pushes after login.
#include "shared/tasks/friendsinfotask.h"

#include "shared/session/task_hub.h"
#include "shared/tasks/tasks_constants.h"

namespace buzz {

FriendsInfoTask::FriendsInfoTask() : FriendsInfoTask(TaskHub::Get()->getXmppClient()) {}

FriendsInfoTask::FriendsInfoTask(talk_base::TaskParent* parent)
    : XmppListenerTask(parent, QN_RAVLEN_FRIENDS_QUERY) {}

std::unique_ptr<FriendInfoStrct> FriendsInfoTask::ExtractFromPacket(const XmlElement* stanza) {
  auto page = std::make_unique<FriendInfoStrct>();
  const XmlElement* query = stanza->FirstNamed(QN_RAVLEN_FRIENDS_QUERY);
  if (query == nullptr) return page;
  for (const XmlElement* item = query->FirstNamed(QN_RAVLEN_FRIENDS_FRIEND); item != nullptr;
       item = item->NextNamed(QN_RAVLEN_FRIENDS_FRIEND)) {
    page->list->emplace_back(item->TextNamed(QN_RAVLEN_FRIENDS_NAME),
                             item->TextNamed(QN_RAVLEN_FRIENDS_FBID),
                             item->TextNamed(QN_RAVLEN_FRIENDS_JABBERID),
                             item->TextNamed(QN_RAVLEN_FRIENDS_VCARD),
                             item->TextNamed(QN_RAVLEN_FRIENDS_MONEY),
                             item->TextNamed(QN_RAVLEN_FRIENDS_STATUS),
                             item->FirstNamed(QN_RAVLEN_FRIENDS_VCARD) == nullptr,
                             item->TextNamed(QN_RAVLEN_FRIENDS_FB_IMAGE_URL));
  }
  page->end = query->FirstNamed(QN_RAVLEN_FRIENDS_END) != nullptr;
  return page;
}

}  // namespace buzz
