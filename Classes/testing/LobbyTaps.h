// Taps on what the running scene shows, as a player's finger finds it: a node
// by its tag or its label's text, touched at its centre.
#ifndef CLASSES_TESTING_LOBBYTAPS_H_
#define CLASSES_TESTING_LOBBYTAPS_H_

#include <string>

namespace vistrel {
class Node;
}

namespace lobby_testing {

// The first visible node under |root| (itself included, depth first) with
// |tag|; null when there is none or |root| is null.
vistrel::Node* FindByTag(vistrel::Node* root, int tag);
// The first visible label under |root| whose text is |text|.
vistrel::Node* FindLabel(vistrel::Node* root, const std::string& text);
// The running scene, or null.
vistrel::Node* RunningScene();
// A touch that begins and ends at the centre of |node|'s box; false for null.
bool TapCentre(vistrel::Node* node);

}  // namespace lobby_testing

#endif  // CLASSES_TESTING_LOBBYTAPS_H_
