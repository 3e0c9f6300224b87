// Listener of the scoreboard after a round and the game's result.
#include "Classes/ScoreBoardInfoListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a scoreboard push into a ScoreBoardInfoStruct. The constructor gives the query name to the
// base class, and ExtractFromPacket passes the stanza on to Parse, which fills a new record from
// the query's children. Parse is static and uses no member, so it can read a stanza without a
// task.
constinit const buzz::StaticQName kQuery{"tarsu:iq:broadcast:leader", "query"};

using T = TableStanzaText;

}  // namespace

ScoreBoardInfoListenerTask::ScoreBoardInfoListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<ScoreBoardInfoStruct> ScoreBoardInfoListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<ScoreBoardInfoStruct> ScoreBoardInfoListenerTask::Parse(
    const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<ScoreBoardInfoStruct>();
  T::ReadRounds(q, &r->rounds);
  T::ReadText(q, "crown", &r->crown);
  // A push naming A and then B gives the list A, B and the single field B; without a winner both
  // keep their defaults.
  for (const buzz::XmlElement* e = T::Child(q, "game_winner"); e; e = T::Next(e)) {
    r->game_winners.push_back(e->BodyText());
    r->game_winner = e->BodyText();  // ends with the last one
  }
  T::ReadText(q, "win_amount", &r->win_amount);
  T::ReadInt(q, "current_round", &r->current_round);
  T::ReadPushTimer(q, "scoreboard_start_timeout", "scoreboard_end_timeout",
                   &r->scoreboard_start_timeout, &r->scoreboard_end_timeout);
  return r;
}

}  // namespace Tarsu_Jabber
