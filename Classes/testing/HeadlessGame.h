// Support of the headless game programs: the policy's name and the game
// printed for a person.
#ifndef CLASSES_TESTING_HEADLESSGAME_H_
#define CLASSES_TESTING_HEADLESSGAME_H_

#include <string>

#include "Classes/testing/OfflineGameRecorder.h"

class AppController;

namespace offline_testing {

// True while the controller's game runs or its table screen still has
// items to show.
bool TableBusy(const AppController& controller);
// How long the next frame of a headless run lasts: one frame (1/60 s) while
// actions run on the screen, |idle| seconds while nothing moves.
double NextFrameSeconds(double idle = 1.0);

// "passive" or "first-legal" into |policy|; false for any other text.
bool ParsePolicy(const std::string& text, Policy* policy);

// "A", "2" .. "K" and the suit sign of a base value; "?" for none.
std::string CardName(int card);

// Prints the recorded events for a person, one line a bid round, trick and
// score row.
class HumanPrinter {
 public:
  explicit HumanPrinter(const OfflineGameRecorder& recorder) : recorder_(recorder) {}

  // Takes up the cards already on the table of a resumed game.
  void resume();
  void print(const GameEvent& e);

 private:
  std::string name(int seat) const;

  const OfflineGameRecorder& recorder_;
  std::string bids_;
  std::string trick_;
};

}  // namespace offline_testing

#endif  // CLASSES_TESTING_HEADLESSGAME_H_
