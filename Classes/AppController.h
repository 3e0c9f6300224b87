// The application controller, as far as the table model calls it.
//
// The full controller (launch, login, request flow, record routing) extends
// this class; this declaration carries only the operations the table model
// uses, so that the model builds and is tested without the controller.
#ifndef CLASSES_APPCONTROLLER_H_
#define CLASSES_APPCONTROLLER_H_

#include <string>

class TarsuAnimations;

class AppController {
 public:
  // The one controller.
  static AppController* getDelegate();

  // Own seat at the current table.
  int getMySeatIndex() const;

  // Requests of the table model's outgoing step; the value is decimal text.
  void SendTrumpCard(const std::string& trump);
  void SendBetValue(const std::string& bid);
  void SendCardThrow(const std::string& card);
  void leaveTable();
  // Redraws the table screen from the model; |reason| is not shown.
  void syncTarsutable(const std::string& reason);

  // Hands one animation (and ownership of it) to the table screen.
  void updateUIOnNetworkEvent(TarsuAnimations* animation);
};

#endif  // CLASSES_APPCONTROLLER_H_
