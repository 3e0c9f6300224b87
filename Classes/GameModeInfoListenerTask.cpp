// Listener of the stakes and round counts of the game modes.
#include "Classes/GameModeInfoListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

constinit const buzz::StaticQName kQuery{"tarsu:iq:gamemodeinfo", "query"};

// One mode's default stake and its levels; a level adds to each list only
// what it holds, so the two lists may differ in length.
void ReadMode(const buzz::XmlElement* mode, std::string* default_boot,
              std::vector<std::string>* boot, std::vector<std::string>* winprice) {
  if (mode == nullptr) return;
  TableStanzaText::ReadText(mode, "default", default_boot);
  for (auto level = TableStanzaText::Child(mode, "level"); level;
       level = TableStanzaText::Next(level)) {
    if (auto e = TableStanzaText::Child(level, "boot")) boot->push_back(e->BodyText());
    if (auto e = TableStanzaText::Child(level, "winprice")) winprice->push_back(e->BodyText());
  }
}

using T = TableStanzaText;

}  // namespace

GameModeInfoListenerTask::GameModeInfoListenerTask() : XmppListenerTask(kQuery) {}

std::unique_ptr<GameModeInfoStruct> GameModeInfoListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<GameModeInfoStruct> GameModeInfoListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<GameModeInfoStruct>();
  T::ReadInt(q, "public_rounds", &r->private_table.public_rounds);
  T::ReadInt(q, "variation_rounds", &r->private_table.variation_rounds);
  ReadMode(T::Child(q, "public"), &r->public_table.default_boot, &r->public_table.boot,
           &r->public_table.winprice);
  ReadMode(T::Child(q, "private"), &r->private_table.default_boot, &r->private_table.boot,
           &r->private_table.winprice);
  return r;
}

}  // namespace Tarsu_Jabber
