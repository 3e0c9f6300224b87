// Named scenes of the launch for the snapshot program and the golden
// pictures: the splash, the login scene, the guest sign-up in three states
// and a whole launch on the virtual clock.
#ifndef CLASSES_TESTING_STARTUPSNAPSHOTSCENES_H_
#define CLASSES_TESTING_STARTUPSNAPSHOTSCENES_H_

namespace startup_snapshots {

// Adds "splash", "login", "guest-signup", "guest-signup-typed",
// "guest-signup-empty" and "launch" to the snapshot registry.
void RegisterScenes();

}  // namespace startup_snapshots

#endif  // CLASSES_TESTING_STARTUPSNAPSHOTSCENES_H_
