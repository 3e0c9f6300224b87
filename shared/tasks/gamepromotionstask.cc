// Asks the game service which other apps to promote.
#include "shared/tasks/gamepromotionstask.h"

#include "shared/tasks/task_xml.h"
#include "talk/base/task.h"

namespace buzz {
namespace {

constexpr char kNs[] = "game:iq:promotions";

}  // namespace

int GamePromotionsTask::GetPromotionalGames(const std::string& to, const std::string& platform) {
  // Tested before anything is built, so a refused call leaves the prepared packet as it was.
  if (GetState() != talk_base::Task::STATE_INIT) return 2;
  auto query = std::make_unique<XmlElement>(QName(kNs, "query"), true);
  query->AddElement(talk_common::TextElement(QName(kNs, "platform"), platform, true));
  MakePacket(STR_GET, Jid(to))->AddElement(std::move(query));
  return 0;
}

// The ok flag is ignored, so a failed answer without a query arrives as an empty list, just like
// an answer that promotes nothing.
std::unique_ptr<std::vector<PromotionalGame>> GamePromotionsTask::ExtractFromPacket(
    bool /*ok*/, const XmlElement* stanza) {
  auto games = std::make_unique<std::vector<PromotionalGame>>();
  const XmlElement* query = stanza->FirstNamed(QName(kNs, "query"));
  if (query == nullptr) return games;
  const QName app_name(kNs, "app");
  for (const XmlElement* app = query->FirstNamed(app_name); app; app = app->NextNamed(app_name)) {
    // The fields are filled by position, and all three are strings, so a changed order in
    // PromotionalGame would still compile but mix up name, image and link.
    games->push_back({talk_common::ChildText(app, QName(kNs, "name")),
                      talk_common::ChildText(app, QName(kNs, "imageurl")),
                      talk_common::ChildText(app, QName(kNs, "applink"))});
  }
  return games;
}

}  // namespace buzz
