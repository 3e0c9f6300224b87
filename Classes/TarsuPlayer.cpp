// A player at the table, built from a seat row.
#include "Classes/TarsuPlayer.h"

TarsuPlayer::TarsuPlayer(Tarsu_Jabber::SeatInfoStruct* seat) {
  if (!seat) return;
  m_index = seat->index;
  m_playerId = seat->player;
  m_playerName = seat->name;
  m_level = seat->level;
  m_money = seat->money;
  m_winPercent = seat->Winpercent;
  m_last5win = seat->last5win;
  if (!seat->vcard.empty()) m_vcard = seat->vcard;
  m_cards.insert(m_cards.end(), seat->cards.begin(), seat->cards.end());
}
