// Friend records and the friend store: order, merging, lookups, ownership.
#include "shared/session/cfriendstore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/session/currentuser.h"

namespace {

// Counts the records freed.
int freed = 0;

// Lets the tests see when the store deletes a record. Only records built by Make are counted;
// CurrentUser objects are not.
class CountedFriend : public CFriend {
 public:
  using CFriend::CFriend;
  ~CountedFriend() override { ++freed; }
};

// The caller owns the new record until it is handed to the store. The empty last argument is the
// image URL.
CFriend* Make(const std::string& name, const std::string& id, const std::string& jid,
              const std::string& status) {
  return new CountedFriend(name, id, jid, status, "");
}

// Joins the names in list order, so one string comparison checks both content and sorting.
std::string Names(const std::vector<CFriend*>& list) {
  std::string names;
  for (const CFriend* f : list) names += (names.empty() ? "" : ",") + f->GetFriendName();
  return names;
}

class CFriendStoreTest : public ::testing::Test {
 protected:
  // The counter outlives each fixture, and the store of the previous test still frees its records
  // after that test's body, so the count has to start again here.
  void SetUp() override { freed = 0; }
  // AddFriend takes the pointer by reference and may redirect it. This wrapper gives it a named
  // variable, so a fresh Make(...) can be passed directly, but the redirected pointer is lost;
  // tests that need it call the store themselves.
  CFriend* Add(CFriend* record) { return store_.AddFriend(record); }

  CFriendStore store_;
};

TEST_F(CFriendStoreTest, OrderIsOnlineThenOfflineGameThenLocalEachByName) {
  Add(Make("B", "1", "b@game.test", "offline"));
  Add(Make("a", "2", "", "offline"));
  Add(Make("A", "3", "", "online"));
  Add(Make("b", "4", "b2@game.test", "offline"));
  // "A" leads because it is online, even though it has no JID. "B" and "b" have JIDs and sort by
  // byte value, 66 before 98. "a" is offline without a JID and comes last.
  EXPECT_EQ(Names(store_.GetFriendsLeaderBoard()), "A,B,b,a");
  // Byte order, prefixes first, equal names in the order added.
  Add(Make("Bo", "5", "b3@game.test", "offline"));
  Add(Make("B", "6", "b4@game.test", "offline"));
  std::vector<CFriend*> list = store_.GetFriendsLeaderBoard();
  EXPECT_EQ(Names(list), "A,B,B,Bo,b,a");
  EXPECT_EQ(list[1]->GetFriendId(), "1");
  EXPECT_EQ(list[2]->GetFriendId(), "6");
}

TEST_F(CFriendStoreTest, MergeByFriendIdFreesTheIncomingRecordAndMovesTheStoredOne) {
  CFriend* stored = Add(Make("Zed", "42", "", "offline"));
  Add(Make("Amy", "7", "amy@game.test", "offline"));
  CFriend* incoming = Make("Zed two", "42", "zed@game.test", "online");
  incoming->setMoney(500);
  incoming->setLevel(3);
  EXPECT_EQ(store_.AddFriend(incoming), stored);
  // The incoming record has been deleted by now, so the store points the caller's variable at the
  // surviving one.
  EXPECT_EQ(incoming, stored);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(stored->GetJid().Str(), "zed@game.test");  // it had none
  EXPECT_TRUE(stored->isOnline());
  EXPECT_EQ(stored->GetFriendName(), "Zed");  // the id matched, not the JID
  EXPECT_EQ(stored->money(), 500);
  EXPECT_EQ(stored->level(), 3);
  // Before the merge Zed was offline without a JID and stood behind Amy. Now online, it must be
  // moved ahead of her, or the list would no longer be sorted.
  EXPECT_EQ(Names(store_.GetFriendsLeaderBoard()), "Zed,Amy");
}

TEST_F(CFriendStoreTest, MergeByJidIntoARecordWithoutId) {
  CFriend* stored = Add(Make("zed", "", "zed@game.test/r", "offline"));
  CFriend* incoming = Make("Zed Z", "42", "zed@game.test", "offline");
  EXPECT_EQ(store_.AddFriend(incoming), stored);
  EXPECT_EQ(stored->GetFriendId(), "42");
  EXPECT_EQ(stored->GetFriendName(), "Zed Z");
  // An incoming record without id merges into the first stored one without id.
  CFriend* no_id = Add(Make("Nid", "", "", "offline"));
  CFriend* local = Make("", "", "", "online");
  EXPECT_EQ(store_.AddFriend(local), no_id);
  EXPECT_EQ(no_id->status(), "offline");  // a local record's status is not taken
  EXPECT_EQ(no_id->GetFriendName(), "Nid");
}

// The stored "Me" is a plain CFriend and stays one after the merge, so it still counts as a
// friend. "Self" is stored as a CurrentUser, which the friend list leaves out and the leader board
// keeps.
TEST_F(CFriendStoreTest, TheOwnRecordKeepsTheStoredStandingAndIsNotAFriend) {
  CFriend* stored = Add(Make("Me", "me@game.test", "me@game.test", "offline"));
  stored->setXp(10);
  CFriend* me = new CurrentUser("Me", "me@game.test", "me@game.test", "");
  me->setXp(99);
  store_.AddFriend(me);
  EXPECT_EQ(stored->xp(), 10);
  Add(new CurrentUser("Self", "s1", "self@game.test", ""));
  Add(Make("Bob", "b1", "bob@game.test", "offline"));
  EXPECT_EQ(Names(store_.GetFriendList()), "Bob,Me");
  EXPECT_EQ(Names(store_.GetFriendsLeaderBoard()), "Bob,Me,Self");
  EXPECT_TRUE(store_.GetGlobalLeaderBoard().empty());
}

// The record matches itself here; treating it as an ordinary merge would free the very object the
// store still holds.
TEST_F(CFriendStoreTest, AddingAStoredRecordAgainKeepsIt) {
  CFriend* stored = Add(Make("A", "1", "", "offline"));
  CFriend* again = stored;
  EXPECT_EQ(store_.AddFriend(again), stored);
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(store_.GetFriendsLeaderBoard().size(), 1u);
}

TEST_F(CFriendStoreTest, Lookups) {
  Add(Make("Ann", "1", "ann@game.test/r", "offline"));
  Add(Make("Local", "2", "", "offline"));
  EXPECT_EQ(store_.GetFriend("1")->GetFriendName(), "Ann");
  EXPECT_EQ(store_.GetFriend("3"), nullptr);
  EXPECT_EQ(store_.GetFriendByJabberId("ann@game.test")->GetFriendName(), "Ann");
  EXPECT_EQ(store_.GetFriendByJabberId("bob@game.test"), nullptr);
  EXPECT_EQ(store_.GetFriendByJabberId(""), nullptr);
  EXPECT_EQ(store_.GetFriendByNode("ann")->GetFriendName(), "Ann");
  // An empty node matches the record without a JID, whereas the lookup by an empty JID above finds
  // nothing.
  EXPECT_EQ(store_.GetFriendByNode("")->GetFriendName(), "Local");
}

TEST_F(CFriendStoreTest, SearchIgnoresCase) {
  Add(Make("Bob Marley", "1", "", "offline"));
  Add(Make("ROBERTA", "2", "", "offline"));
  Add(Make("Jo B", "3", "", "offline"));
  // "Jo B" is no match, because a space separates its "o" and "B". An empty search text matches
  // every record.
  EXPECT_EQ(Names(store_.GetFriendListContainingString("OB")), "Bob Marley,ROBERTA");
  EXPECT_EQ(Names(store_.GetFriendListContainingString("ob")), "Bob Marley,ROBERTA");
  EXPECT_EQ(Names(store_.GetFriendListContainingString("")), "Bob Marley,Jo B,ROBERTA");
}

// "A" and "A2" share a bare JID but have different ids, so they are kept as two records, and
// removing that JID frees both.
TEST_F(CFriendStoreTest, RemoveAndClearFreeTheRecords) {
  Add(Make("A", "1", "a@game.test/x", "offline"));
  Add(Make("A2", "2", "a@game.test/y", "offline"));
  Add(Make("B", "3", "b@game.test", "offline"));
  store_.RemoveFriend("not a jid@@");
  EXPECT_EQ(freed, 0);
  store_.RemoveFriend("a@game.test");
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(Names(store_.GetFriendsLeaderBoard()), "B");
  store_.ClearStore();
  EXPECT_EQ(freed, 3);
  EXPECT_TRUE(store_.GetFriendsLeaderBoard().empty());
  {
    // Leaving the scope destroys this store, which must free its record without ClearStore being
    // called.
    CFriendStore other;
    CFriend* record = Make("C", "4", "", "offline");
    other.AddFriend(record);
  }
  EXPECT_EQ(freed, 4);
}

TEST(CFriendTest, StatusNameAndCopy) {
  CFriend f("Ann", "1", "ann@game.test", "offline", "http://img");
  EXPECT_TRUE(f.setStatus("online"));  // changed
  EXPECT_FALSE(f.setStatus("online"));
  EXPECT_TRUE(f.isOnline());
  f.setStatus("Online");
  EXPECT_FALSE(f.isOnline());
  f.SetFriendName("");
  EXPECT_EQ(f.GetFriendName(), "Ann");
  EXPECT_TRUE(f.isGameFriend());
  f.SetAvatarImage(new char[4]{'p', 'n', 'g', 0});
  f.setMoney(1LL << 40);
  // The copy takes the values but not the image buffer, so the two objects never share it. The
  // amount, 2 to the power of 40, would not survive a 32-bit field.
  CFriend copy(&f);
  EXPECT_EQ(copy.GetAvatarImage(), nullptr);
  EXPECT_EQ(copy.money(), 1LL << 40);
  EXPECT_EQ(copy.getFbImageUrl(), "http://img");
  EXPECT_TRUE(CFriend("L", "2", "", "", "").isLocalFriend());
  EXPECT_TRUE(CurrentUser("Me", "x", "", "").isMe());
}

// An id matches the own one in full or without its "fb_" prefix. A substring search would wrongly
// accept "23", "4dcc" and the empty id.
TEST(CFriendStoreOwnIdTest, ExactMatchOnly) {
  struct Case {
    const char* own;
    const char* id;
    bool own_id;
  } cases[] = {
      {"fb_123", "123", true}, {"fb_123", "23", false},  {"fb_123", "129", false},
      {"fb_123", "fb_123", true}, {"fb_123", "", false}, {"5f4dcc3b", "5f4dcc3b", true},
      {"5f4dcc3b", "4dcc", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CFriendStore::IsOwnFriendId(c.own, c.id), c.own_id) << c.own << " " << c.id;
  }
}

}  // namespace
