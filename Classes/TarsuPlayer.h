// A player at the table as the table screen and the offline table server see
// it, built from a seat row.
#ifndef CLASSES_TARSUPLAYER_H_
#define CLASSES_TARSUPLAYER_H_

#include <string>
#include <vector>

#include "Classes/TarsuJabberRecords.h"

class TarsuPlayer {
 public:
  // Copies the seat's player data; with no seat every field keeps its default.
  explicit TarsuPlayer(Tarsu_Jabber::SeatInfoStruct* seat);

  int m_index = -1;
  std::string m_playerId;
  std::string m_playerName;
  std::string m_level;
  std::string m_money;
  std::string m_vcard;  // picture reference
  std::vector<std::string> m_last5win;
  std::string m_winPercent;
  std::vector<std::string> m_cards;  // card texts
};

#endif  // CLASSES_TARSUPLAYER_H_
