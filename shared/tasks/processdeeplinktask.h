// Listens for the deep links the game service pushes.
#ifndef SHARED_TASKS_PROCESSDEEPLINKTASK_H_
#define SHARED_TASKS_PROCESSDEEPLINKTASK_H_

#include <memory>
#include <string>

#include "shared/session/xmpplistenertask.h"

namespace talk_common {

// The pushed link; empty when the push has none.
struct DeeplinkData {
  std::string deeplink;
};

// A listener for ("ravlen:game:deeplink", "query"), whatever the IQ's type.
class ProcessDeeplinkTask : public buzz::XmppListenerTask<DeeplinkData> {
 public:
  // On the installed hub's client.
  ProcessDeeplinkTask();
  // On the client among |parent|'s ancestors.
  explicit ProcessDeeplinkTask(talk_base::TaskParent* parent);

  std::unique_ptr<DeeplinkData> ExtractFromPacket(const buzz::XmlElement* stanza) override;
};

}  // namespace talk_common

#endif  // SHARED_TASKS_PROCESSDEEPLINKTASK_H_
