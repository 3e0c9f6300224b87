// Test doubles of the home screen's parts and the result popups that the
// controller's table side calls; what they saw goes to the session doubles'
// journal.
#ifndef CLASSES_TESTING_TABLESCREENDOUBLES_H_
#define CLASSES_TESTING_TABLESCREENDOUBLES_H_

class AppController;

namespace table_doubles {

// Installs the doubles as |controller|'s table hooks. Journal entries:
// "chips N" (the home screen's refresh), "info-button", and for each popup
// made "popup ChipsWinLosePopup TEXT", "popup LevelUpdateLayer NEW",
// "popup DailyBonusLayer TODAY". Each popup is a layer named after its
// class, which the controller adds to the main layer.
void Install(AppController* controller);

}  // namespace table_doubles

#endif  // CLASSES_TESTING_TABLESCREENDOUBLES_H_
