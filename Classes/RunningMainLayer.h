// The running scene's main layer, where the controller's popups and dialogs go.
#ifndef CLASSES_RUNNINGMAINLAYER_H_
#define CLASSES_RUNNINGMAINLAYER_H_

namespace vistrel {
class Node;
}

// The second child of the running scene (the first is its default camera):
// the layer the current screen was built around. Null when no scene runs
// or it has fewer than two children.
vistrel::Node* RunningMainLayer();

// A font size of base |base|: |base| x (design-resolution width / 480), the
// width counted up to 1.5 x the design height.
float BaseFontSize(float base);

#endif  // CLASSES_RUNNINGMAINLAYER_H_
