// Named scenes of the table screen for the snapshot program and the golden
// pictures, and the offline game drawn item by item.
#ifndef CLASSES_TESTING_TABLESNAPSHOTSCENES_H_
#define CLASSES_TESTING_TABLESNAPSHOTSCENES_H_

#include <cstdint>
#include <string>

#include "Classes/testing/OfflineGameRecorder.h"
#include "platform/engine/geometry.h"

namespace table_snapshots {

// Adds "table-waiting" (online, waiting for players, two seats taken),
// "table-offline" (the offline table at its start), "table-seats" (the local
// player in seat 3 of a full table) and "offline-game" (a program of its
// own: see WriteOfflineStrip) to the snapshot registry.
void RegisterScenes();

struct StripOptions {
  std::string dir;
  uint32_t seed = 1;
  offline_testing::Policy policy = offline_testing::Policy::kPassive;
  // The player's cards played by touch on the screen (needs first-legal).
  offline_testing::TouchMode touch = offline_testing::TouchMode::kNone;
  vistrel::Size size = vistrel::Size(960, 640);
};

// Plays an offline game through the table screen and writes
// "<dir>/NNNN-EVENT.png" for every item shown (NNNN from 0001, EVENT the
// item's code without "ANIM_", in lower case with dashes), each drawn once
// its actions have run out or the next item comes. Returns the pictures
// written, or -1 with |error| set.
int WriteOfflineStrip(const StripOptions& options, std::string* error);

// "deal-hand" for ANIM_DEAL_HAND; "code-N" for a code without a name.
std::string EventName(int code);

}  // namespace table_snapshots

#endif  // CLASSES_TESTING_TABLESNAPSHOTSCENES_H_
