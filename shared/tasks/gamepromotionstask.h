// Asks the game service which other apps to promote.
#ifndef SHARED_TASKS_GAMEPROMOTIONSTASK_H_
#define SHARED_TASKS_GAMEPROMOTIONSTASK_H_

#include <memory>
#include <string>
#include <vector>

#include "shared/session/xmppnotifiertask.h"

namespace buzz {

// One promoted app.
struct PromotionalGame {
  std::string name;
  std::string image_url;
  std::string app_link;
};

// A request in "game:iq:promotions"; any answer is read as a list.
class GamePromotionsTask : public XmppNotifierTask<std::vector<PromotionalGame>> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  // The "get" to |to| naming |platform|: 0, or 2 (nothing prepared) once started.
  int GetPromotionalGames(const std::string& to, const std::string& platform);
  std::unique_ptr<std::vector<PromotionalGame>> ExtractFromPacket(
      bool ok, const XmlElement* stanza) override;
};

}  // namespace buzz

#endif  // SHARED_TASKS_GAMEPROMOTIONSTASK_H_
