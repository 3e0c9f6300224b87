// The offline table server: a two-round table against three computer players,
// played on the device through the same records, controller handlers and
// table model as an online table.
#ifndef CLASSES_GENERATOR_H_
#define CLASSES_GENERATOR_H_

#include <memory>
#include <string>
#include <vector>

#include "Classes/Card.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuJabberRecords.h"
#include "platform/engine/ref.h"

// The server's steps. The enumerator names are also the step texts of the
// save file.
enum GeneratorState : int {
  GENERATOR_START_GAME = 0,
  GENERATOR_BID_MISSED = 1,
  GENEREATOR_PLAYER_TURN = 2,
  GENERATOR_THROW_CARD = 3,
  GENERATE_BOT_CARD = 4,
  GENERATOR_TURN_MISSED = 5,
  GENERATOR_CARD_THROWN_SUCCESS = 6,
  GENERATOR_WINNER_CARD = 7,
  GENERATOR_ROUND_RESULT = 8,
  GENERATOR_RESTART = 10,
};

// The server is itself the table model: the controller holds it as its
// current model and routes every record it produces back into it. Seat
// position k (0..3) holds seat index k + 1; position 0 is the player, whose
// player id is "1". Every seat row's |cards| is that seat's hand.
//
// Main thread only. One engine schedule calls generatorScheduler once a
// second; each call runs at most one step, and a step waits until the
// wall-clock time m_nextItemProcessTime has passed.
class Generator : public TarsuGame, public vistrel::Ref {
 public:
  // The record a fresh offline table is built from (the caller owns it).
  static Tarsu_Jabber::TableInfoStruct* getTableInfo();
  // A new server for a fresh offline table.
  static Generator* createGenerator();

  // Builds a fresh server from getTableInfo()'s record, or resumes the saved
  // table that the save file read when |record|'s tablestate holds a step
  // text; then starts the schedule. |record| stays the caller's.
  explicit Generator(Tarsu_Jabber::TableInfoStruct* record);
  // Stops the schedule.
  ~Generator() override;

  // The schedule's callback: runs the next step when it is due.
  void generatorScheduler(float dt);
  // Runs the step of m_generatorState.
  void generateNextData();
  // The step the next due tick runs.
  GeneratorState getNextState() const { return m_generatorState; }
  // The step named by a saved step text; unknown texts give the start.
  static GeneratorState getGeneratorState(const std::string& text);
  // The step text of |state|; empty for values that have none.
  static std::string getGeneratorStateText(GeneratorState state);

  // Takes the player's next queued action (bid or card) when the server is
  // waiting for it; see the class comment in the source.
  bool applyOutgoingNetworkEvent() override;

  // Computer players. The bid of the seat at |position| (0..3).
  void setBotBids(int position);
  // The player's legal cards, in hand order.
  std::vector<std::string> getValidCards() const;
  // Chooses, announces and removes one card of the seat |seatIndex| (1..4).
  void generateBotCard(int seatIndex);

  // Whether this server took up a saved table (false for a fresh one).
  bool wasResumed() const { return m_resumed; }
  // Steps run so far (for tests and the headless run).
  int getStepCount() const { return m_stepCount; }
  // Whether the server's schedule is active.
  bool isScheduled() const;
  int getRound() const { return m_round; }
  double getNextItemProcessTime() const { return m_nextItemProcessTime; }
  const Tarsu_Jabber::ScoreBoardInfoStruct* getOfflineScoreBoard() const {
    return m_offlineScoreBoard.get();
  }

 private:
  static Tarsu_Jabber::SeatRow getMineInfo();
  static Tarsu_Jabber::SeatRows getSeatsInfo();

  void startSchedule();
  void stopSchedule();

  void shuffleCards();
  void getMyHandCards();
  void setBotHandCards();
  int generateTurnId() const;
  GeneratorState evaluateNextState() const;

  void stepStartGame();
  void stepBidMissed();
  void stepPlayerTurn();
  void stepThrowCard();
  void stepBotCard();
  void stepTurnMissed();
  void stepWinnerCard();
  void stepRoundResult();
  void stepRestart();

  void takeThrowCard(const std::string& card);
  void takeBid(const std::string& bid);
  // Answers a refused action with its error event, which frees the model's
  // pending request and redraws the table.
  void refuseAction(IncomingNetworkEventForGame error);

  GeneratorState m_generatorState = GENERATOR_START_GAME;
  double m_nextItemProcessTime = 0;
  int m_round = 1;
  int m_lastTrickWinner = 0;
  std::string m_lastTrickWinnerId;
  std::vector<std::string> m_botNames;
  std::vector<int> m_deck;
  CardSuit m_leadSuit = SUIT_NONE;
  CardValue m_leadValue = CARD_JOKER;
  std::unique_ptr<Tarsu_Jabber::ScoreBoardInfoStruct> m_offlineScoreBoard;
  int m_stepCount = 0;
  bool m_resumed = false;
};

#endif  // CLASSES_GENERATOR_H_
