// Listens for the analytics parameters the game service pushes after login.
#ifndef SHARED_TASKS_ANALYTICSPARAMETERTASK_H_
#define SHARED_TASKS_ANALYTICSPARAMETERTASK_H_

#include <memory>
#include <string>

#include "shared/session/xmpplistenertask.h"

namespace talk_common {

// The pushed parameters; a field whose element is missing stays empty.
struct AnalyticsParameter {
  std::string level;
  std::string chips;
  std::string is_paid_user;
  std::string is_first_time_login;
  std::string keys_ini_url;
  std::string events_ini_url;
};

// A listener for ("game:iq:analyticsparameters", "query").
class AnalyticsParameterTask : public buzz::XmppListenerTask<AnalyticsParameter> {
 public:
  // On the installed hub's client.
  AnalyticsParameterTask();
  // On the client among |parent|'s ancestors.
  explicit AnalyticsParameterTask(talk_base::TaskParent* parent);

  // The record of one push (the IQ carries the query).
  std::unique_ptr<AnalyticsParameter> ExtractFromPacket(const buzz::XmlElement* stanza) override;
};

}  // namespace talk_common

#endif  // SHARED_TASKS_ANALYTICSPARAMETERTASK_H_
