// The records of the table protocol: plain structures of texts, numbers and
// lists that the push parsers, the request answers and the offline table
// server fill, and that the table model, the controller and the screens read.
//
// Texts hold what the server sent; times named "absolute" are wall-clock
// seconds since 1970 computed on arrival; cards are base-value texts.
#ifndef CLASSES_TARSUJABBERRECORDS_H_
#define CLASSES_TARSUJABBERRECORDS_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarsu_Jabber {

// One seat or one player. Rows are shared: the snapshot's seats and its bids,
// and the bids record and its copies, refer to the same row objects.
struct SeatInfoStruct {
  int index = -1;  // -1: no seat
  int bid = 0;
  double score = 0;
  double total_score = 0;
  int hand_count = 0;  // tricks made this round
  std::string player;
  std::string name;
  std::string level;
  std::string money;
  std::string state;
  std::string substate;
  std::string vcard;
  std::string event;  // "kill", "replace", or anything else: a player sat down
  std::string message;
  std::vector<std::string> last5win;  // "W", "L" or "-"
  std::string Winpercent;
  std::vector<std::string> cards;  // the seat's hand; offline server and save file only
};

using SeatRow = std::shared_ptr<SeatInfoStruct>;
using SeatRows = std::vector<SeatRow>;

// Bids of a round, also the answer to the player's own bid. A copy refers to
// the same seat rows as its source.
struct BetValueStruct {
  std::string from;
  std::string value;
  SeatRows seats;
};

// Whose turn it is.
struct TurnReceivedStruct {
  std::string from;
  std::string to;
  std::string playerid;
  int playerindex = -1;
  double start_timeout = 0;  // absolute
  double end_timeout = 0;    // absolute
  double timeout = 0;        // raw
  int floorcount = 0;
  std::vector<std::string> card_list;  // cards the player may play
};

// The own hand, dealt at the start of a round.
struct TarsuHandCardsReceivedStruct {
  double bid_timer = 0;        // raw
  double bid_start_timer = 0;  // absolute
  double bid_end_timer = 0;    // absolute
  std::string from;
  int round_no = 0;
  std::vector<std::string> card_list;
};

// One card on the table: a card played, a trick's winner, a trick's lead
// card, or the answer to the player's own throw.
struct TableCardReceivedStruct {
  TableCardReceivedStruct() = default;
  TableCardReceivedStruct(const TableCardReceivedStruct&) = default;
  TableCardReceivedStruct& operator=(const TableCardReceivedStruct&) = default;
  // Copies |other|; a null record gives the defaults.
  explicit TableCardReceivedStruct(const TableCardReceivedStruct* other);

  std::string from;
  std::string player;
  std::string card;
  std::string auto_turn;  // "true" when the server played for the player
  int index = 0;
  std::string hand_count;  // tricks the winner has made this round
};

// Scores after a round, and the final result. A copy owns new rows for every
// round it holds, each under its own round number.
struct ScoreBoardInfoStruct {
  ScoreBoardInfoStruct() = default;
  ScoreBoardInfoStruct(const ScoreBoardInfoStruct& other);
  ScoreBoardInfoStruct& operator=(const ScoreBoardInfoStruct& other);
  ScoreBoardInfoStruct(ScoreBoardInfoStruct&&) = default;
  ScoreBoardInfoStruct& operator=(ScoreBoardInfoStruct&&) = default;

  std::map<int, SeatRows> rounds;  // round number -> one row per seat
  std::string win_amount;
  std::string crown;
  std::string game_winner;
  std::vector<std::string> game_winners;
  int current_round = 0;
  bool show_winners = false;
  bool run_countdown = false;  // the scoreboard layer counts down to the next round
  double scoreboard_start_timeout = 0;  // absolute
  double scoreboard_end_timeout = 0;    // absolute
};

// Dealer and trump chooser of a trump-variation round.
struct DealerInfoStruct {
  std::string dealer;
  std::string current_player;
  std::string msg;
  double trump_start_timeout = 0;  // absolute
  double trump_end_timeout = 0;    // absolute
  std::vector<std::string> trump_card_list;
};

struct RoundStartStruct {
  std::string round;
  float game_start_timer = 0;  // seconds until the round starts
};

struct TrumpCardInfoStruct {
  std::string trump_card;
};

struct StandUpTableStruct {
  std::string stand_up;  // "true": the player was stood up
  std::string error;     // text of a refused leave
};

struct BackOnTableStruct {
  std::string from;
};

// The full table snapshot; also the image of a saved offline table. Never
// copied: its consumers copy what they keep.
struct TableInfoStruct {
  TableInfoStruct() = default;
  TableInfoStruct(const TableInfoStruct&) = delete;
  TableInfoStruct& operator=(const TableInfoStruct&) = delete;

  std::string from;
  std::string to;
  std::string boot_value;
  std::string penalty_chips;
  std::string information;
  std::string win_pot;
  std::string maxplayers;
  std::string timeout;
  std::string current_timeout;
  std::string tablestate;
  std::string suit_card;
  std::string type;
  std::string bid_type;
  int winner_index = 0;
  SeatRows seats;
  int max_rounds = 0;
  int game_state = 0;
  int current_turn = -1;
  std::map<int, std::string> floor_cards;  // seat index -> card
  BetValueStruct bids;                     // rows shared with |seats|
  TarsuHandCardsReceivedStruct hand;
  TurnReceivedStruct turn;
  ScoreBoardInfoStruct scoreboardinfo;
  DealerInfoStruct announcedealer;
  std::string trump_card;
};

struct PlayerUpdateMoneyStruct {
  std::string to;
  std::string level;
  std::string money;
  std::string message;  // "Initial money": no win or loss to report
  std::string vcard;
  std::string winpercent;
  std::vector<std::string> last5win;
  std::string totalgameplayed;
  std::string totalgamewon;
  std::string totalvariationplayed;
  std::string totalvariationwon;
  std::string totalprivateplayed;
  std::string totalprivatewon;
};

// A level-up.
struct PlayerInfoStruct {
  std::string oldlevel;
  std::string newlevel;
  std::string reward;
};

struct GameStuffStruct {
  std::string privacyandlegalurl;
  std::string gametutorialurl;
  std::string tarsubrainurl;
  std::string termsandconditionsurl;
};

struct DailyBonusStruct {
  int today = 0;
  std::string msg;
  std::vector<std::string> bonus;
};

struct PublicTableInfoStruct {
  std::string default_boot;
  std::vector<std::string> boot;
  std::vector<std::string> winprice;
};

struct PrivateTableInfoStruct {
  std::string default_boot;
  int public_rounds = 1;
  int variation_rounds = 1;
  std::vector<std::string> boot;
  std::vector<std::string> winprice;
};

struct GameModeInfoStruct {
  PublicTableInfoStruct public_table;
  PrivateTableInfoStruct private_table;
};

struct LeaderInfoStruct {
  std::string rank;
  std::string user;
  std::string level;
  std::string url;
  std::string gender;
  std::string name;
  std::string money;
  std::string status = "offline";
};

struct LeaderBoardInfoStruct {
  std::vector<LeaderInfoStruct> leader;
};

// Answer to the three join requests.
struct JoinPublicTableStruct {
  std::string message;
  std::string error;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_TARSUJABBERRECORDS_H_
