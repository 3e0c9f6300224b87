// The player's friends, sorted: online by name, then offline game friends, then the others.
#include "shared/session/cfriendstore.h"

#include <algorithm>

namespace {

// Whether |a| goes before |d| in the store's order. Names compare by bytes;
// equal names do not, so a new record follows those already there.
bool GoesBefore(const CFriend* a, const CFriend* d) {
  if (a->isOnline() != d->isOnline()) return a->isOnline();
  if (!a->isOnline() && a->isGameFriend() != d->isGameFriend()) return a->isGameFriend();
  return a->GetFriendName() < d->GetFriendName();
}

bool SameGameFriend(const CFriend* a, const CFriend* b) {
  return a->GetJid().IsValid() && b->GetJid().IsValid() && a->GetJid().BareEquals(b->GetJid());
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

CFriendStore::CFriendStore() = default;

CFriendStore::~CFriendStore() { ClearStore(); }

void CFriendStore::AddFriendToSortedList(std::vector<CFriend*>& list, CFriend* record) {
  if (record == nullptr) return;
  auto place = std::find_if(list.begin(), list.end(),
                            [record](const CFriend* d) { return GoesBefore(record, d); });
  list.insert(place, record);
}

CFriend* CFriendStore::AddFriend(CFriend*& incoming) {
  if (incoming == nullptr) return nullptr;
  // A record the store already holds is not merged into itself.
  if (std::find(list_.begin(), list_.end(), incoming) != list_.end()) return incoming;
  auto match = std::find_if(list_.begin(), list_.end(), [incoming](const CFriend* e) {
    return (e->GetFriendId().empty() && SameGameFriend(e, incoming)) ||
           e->GetFriendId() == incoming->GetFriendId();
  });
  if (match == list_.end()) {
    AddFriendToSortedList(list_, incoming);
    return incoming;
  }
  CFriend* e = *match;
  if (e->GetJid().Str().empty()) e->SetJid(incoming->GetJid());
  if (!incoming->isLocalFriend()) e->setStatus(incoming->status());
  if (e->GetFriendId().empty() && SameGameFriend(e, incoming)) {
    e->SetFriendId(incoming->GetFriendId());
    e->SetFriendName(incoming->GetFriendName());
  }
  if (!incoming->isMe()) {
    e->setXp(incoming->xp());
    e->setMoney(incoming->money());
    e->setLevel(incoming->level());
  }
  delete incoming;
  incoming = e;
  // A changed status or name moves the record to its new place.
  list_.erase(match);
  AddFriendToSortedList(list_, e);
  return e;
}

CFriend* CFriendStore::GetFriend(const std::string& friend_id) const {
  for (CFriend* record : list_) {
    if (record->GetFriendId() == friend_id) return record;
  }
  return nullptr;
}

CFriend* CFriendStore::GetFriendByJabberId(const buzz::Jid& jid) const {
  if (!jid.IsValid()) return nullptr;
  for (CFriend* record : list_) {
    if (record->GetJid().BareEquals(jid)) return record;
  }
  return nullptr;
}

CFriend* CFriendStore::GetFriendByJabberId(const std::string& jid) const {
  return GetFriendByJabberId(buzz::Jid(jid));
}

CFriend* CFriendStore::GetFriendByNode(const std::string& node) const {
  for (CFriend* record : list_) {
    if (record->GetJid().node() == node) return record;
  }
  return nullptr;
}

void CFriendStore::RemoveFriend(const std::string& jid_text) {
  const buzz::Jid jid(jid_text);
  if (!jid.IsValid()) return;
  for (size_t i = list_.size(); i-- > 0;) {
    if (list_[i]->GetJid().BareEquals(jid)) {
      delete list_[i];
      list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void CFriendStore::ClearStore() {
  for (CFriend* record : list_) delete record;
  list_.clear();
}

std::vector<CFriend*> CFriendStore::GetFriendList() const {
  std::vector<CFriend*> list;
  for (CFriend* record : list_) {
    if (!record->isMe()) AddFriendToSortedList(list, record);
  }
  return list;
}

std::vector<CFriend*> CFriendStore::GetFriendsLeaderBoard() const {
  std::vector<CFriend*> list;
  for (CFriend* record : list_) AddFriendToSortedList(list, record);
  return list;
}

std::vector<CFriend*> CFriendStore::GetGlobalLeaderBoard() const { return {}; }

std::vector<CFriend*> CFriendStore::GetFriendListContainingString(const std::string& text) const {
  const std::string wanted = Lower(text);
  std::vector<CFriend*> list;
  for (CFriend* record : list_) {
    if (Lower(record->GetFriendName()).find(wanted) != std::string::npos) {
      AddFriendToSortedList(list, record);
    }
  }
  return list;
}

bool CFriendStore::IsOwnFriendId(const std::string& own_user, const std::string& friend_id) {
  if (friend_id.empty()) return false;
  return own_user == friend_id || own_user == "fb_" + friend_id;
}
