// The player's friends, sorted: online by name, then offline game friends, then the others.
#ifndef SHARED_SESSION_CFRIENDSTORE_H_
#define SHARED_SESSION_CFRIENDSTORE_H_

#include <string>
#include <vector>

#include "shared/session/cfriend.h"
#include "xmpp/jid.h"

// Owns the records it holds: one taken out (RemoveFriend, ClearStore) or
// merged away is freed. The lists the getters return share the store's
// records and are good until the store changes. Main thread only.
class CFriendStore {
 public:
  CFriendStore();
  ~CFriendStore();
  CFriendStore(const CFriendStore&) = delete;
  CFriendStore& operator=(const CFriendStore&) = delete;

  // Adds |incoming|, or merges it into the record it matches and frees it;
  // either way |incoming| then points to the stored record, which is returned.
  CFriend* AddFriend(CFriend*& incoming);
  // Inserts |record| into |list| at its place in the store's order; null is ignored.
  static void AddFriendToSortedList(std::vector<CFriend*>& list, CFriend* record);

  // The first record with exactly this friend id, or null.
  CFriend* GetFriend(const std::string& friend_id) const;
  // The first record whose JID is bare-equal to |jid|; null for an invalid JID.
  CFriend* GetFriendByJabberId(const buzz::Jid& jid) const;
  CFriend* GetFriendByJabberId(const std::string& jid) const;
  // The first record whose JID's node is |node|, or null.
  CFriend* GetFriendByNode(const std::string& node) const;
  // Removes and frees every record whose JID is bare-equal to |jid|.
  void RemoveFriend(const std::string& jid);
  // Removes and frees every record.
  void ClearStore();

  // Every record but the own player's, in the store's order.
  std::vector<CFriend*> GetFriendList() const;
  // Every record, in the store's order.
  std::vector<CFriend*> GetFriendsLeaderBoard() const;
  // Always empty.
  std::vector<CFriend*> GetGlobalLeaderBoard() const;
  // The records whose name contains |text|, ignoring ASCII case; an empty
  // text selects every record.
  std::vector<CFriend*> GetFriendListContainingString(const std::string& text) const;

  // True when a pushed |friend_id| is the player's own: the own user name
  // is the id itself or "fb_" followed by it. Exact, never a part of the name.
  static bool IsOwnFriendId(const std::string& own_user, const std::string& friend_id);

 private:
  std::vector<CFriend*> list_;
};

#endif  // SHARED_SESSION_CFRIENDSTORE_H_
