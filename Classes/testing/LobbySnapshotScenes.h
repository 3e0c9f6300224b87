// Named scenes of the lobby for the snapshot program and the golden
// pictures: the home screen, the stake picker, the leaderboard and the shop.
#ifndef CLASSES_TESTING_LOBBYSNAPSHOTSCENES_H_
#define CLASSES_TESTING_LOBBYSNAPSHOTSCENES_H_

namespace lobby_snapshots {

// Adds "home", "home-facebook", "stake-picker", "stake-picker-variation",
// "stake-picker-unaffordable", "leaderboard" and "shop" to the registry.
void RegisterScenes();

}  // namespace lobby_snapshots

#endif  // CLASSES_TESTING_LOBBYSNAPSHOTSCENES_H_
