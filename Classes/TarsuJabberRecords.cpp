// Copy rules of the table protocol records that differ from member-wise copy.
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

TableCardReceivedStruct::TableCardReceivedStruct(const TableCardReceivedStruct* other) {
  if (other) *this = *other;
}

namespace {

// New rows with the same content, for every round under its own number.
std::map<int, SeatRows> CopyRounds(const std::map<int, SeatRows>& rounds) {
  std::map<int, SeatRows> copy;
  for (const auto& [number, rows] : rounds) {
    SeatRows& out = copy[number];
    out.reserve(rows.size());
    for (const SeatRow& row : rows) {
      out.push_back(row ? std::make_shared<SeatInfoStruct>(*row) : nullptr);
    }
  }
  return copy;
}

}  // namespace

ScoreBoardInfoStruct::ScoreBoardInfoStruct(const ScoreBoardInfoStruct& other)
    : rounds(CopyRounds(other.rounds)),
      win_amount(other.win_amount),
      crown(other.crown),
      game_winner(other.game_winner),
      game_winners(other.game_winners),
      current_round(other.current_round),
      show_winners(other.show_winners),
      run_countdown(other.run_countdown),
      scoreboard_start_timeout(other.scoreboard_start_timeout),
      scoreboard_end_timeout(other.scoreboard_end_timeout) {}

ScoreBoardInfoStruct& ScoreBoardInfoStruct::operator=(const ScoreBoardInfoStruct& other) {
  if (this != &other) {
    ScoreBoardInfoStruct copy(other);
    *this = std::move(copy);
  }
  return *this;
}

}  // namespace Tarsu_Jabber
