// Table events and animations: codes, and who owns the records they carry.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/IncomingNetworkEvent.h"
#include "Classes/OutgoingNetworkEvent.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuJabberRecords.h"

namespace {

// Counts live instances, so that a test sees when a record is deleted.
struct Tracked {
  // Shared by all tests in the file, so each one has to bring it back to 0 for the next one's
  // counts to hold.
  static int live;
  Tracked() { ++live; }
  ~Tracked() { --live; }
};
int Tracked::live = 0;

// Pins codes spread over each list: a code inserted in the middle of a running sequence would
// shift the later ones, and a check after it would fail.
TEST(Events, CodesKeepTheirNumbers) {
  EXPECT_EQ(EVT_PLAYER_INFO, 1);
  EXPECT_EQ(EVT_THROW_OK, 5);
  EXPECT_EQ(EVT_LEAVE_ERROR, 18);
  EXPECT_EQ(EVT_ROUND_START, 23);
  EXPECT_EQ(OUT_TRUMP, 1);
  EXPECT_EQ(OUT_LEAVE_TABLE, 4);
  EXPECT_EQ(ANIM_PLAYER_INFO, 0);
  EXPECT_EQ(ANIM_DEALER, 13);
  EXPECT_EQ(ANIM_TRUMP, 16);
  EXPECT_EQ(ANIM_ROUND_START, 17);
}

TEST(Events, NewEventsAreEmpty) {
  IncomingNetworkEvent in;
  EXPECT_EQ(in.getItem(), nullptr);
  // 0 is neither EVT_PLAYER_INFO nor OUT_TRUMP, which are both 1. Animations differ: there 0 is
  // ANIM_PLAYER_INFO.
  EXPECT_EQ(static_cast<int>(in.getEvent()), 0);
  OutgoingNetworkEvent out;
  EXPECT_EQ(static_cast<int>(out.getEvent()), 0);
  EXPECT_EQ(out.getItem(), 0);
  out.setEvent(OUT_THROW_CARD);
  out.setItem(40);
  EXPECT_EQ(out.getItem(), 40);  // a value, not a pointer
}

TEST(Events, IncomingEventOwnsItsRecord) {
  {
    IncomingNetworkEvent event;
    event.setEvent(EVT_STAND_UP);
    event.setItem(new Tracked());
    EXPECT_EQ(Tracked::live, 1);
    // The count goes from 1 to 2 and back to 1, as the new record is built before setItem deletes
    // the old.
    event.setItem(new Tracked());  // replacing deletes the first
    EXPECT_EQ(Tracked::live, 1);
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(Events, RecordTypeIsCheckedOnAccess) {
  IncomingNetworkEvent event;
  auto* turn = new Tarsu_Jabber::TurnReceivedStruct();
  event.setItem(turn);
  EXPECT_EQ(event.getItem(), turn);
  EXPECT_EQ(event.getItemAs<Tarsu_Jabber::TurnReceivedStruct>(), turn);
  // Asking for the wrong type gives null instead of a miscast pointer.
  EXPECT_EQ(event.getItemAs<Tarsu_Jabber::SeatInfoStruct>(), nullptr);
  // The event owns the record, so turn must not be used from here on.
  event.setItem(nullptr);
  EXPECT_EQ(event.getItemAs<Tarsu_Jabber::TurnReceivedStruct>(), nullptr);
}

TEST(Events, RecordMovesFromEventToAnimation) {
  auto anim = std::make_unique<TarsuAnimations>();
  {
    IncomingNetworkEvent event;
    event.setItem(new Tracked());
    anim->setEvent(ANIM_STAND_UP);
    // takeItem gives up ownership; with two owners the record would be deleted twice.
    anim->setItem(event.takeItem());
    EXPECT_EQ(event.getItem(), nullptr);
  }
  EXPECT_EQ(Tracked::live, 1);  // the event went, the record lives on
  EXPECT_NE(anim->getItemAs<Tracked>(), nullptr);
  EXPECT_EQ(anim->getEvent(), ANIM_STAND_UP);
  anim.reset();
  EXPECT_EQ(Tracked::live, 0);  // deleting the animation deletes its record
}

TEST(Events, ItemMovesLeaveTheSourceEmpty) {
  EventItem a(new Tracked());
  EventItem b(std::move(a));
  EXPECT_EQ(a.get(), nullptr);
  EventItem c;
  c = std::move(b);
  EXPECT_EQ(Tracked::live, 1);
  // Assigning over a held record deletes it, so the count ends at 1, not 2.
  c = EventItem(new Tracked());
  EXPECT_EQ(Tracked::live, 1);
  c.reset(nullptr);
  EXPECT_EQ(Tracked::live, 0);
}

}  // namespace
