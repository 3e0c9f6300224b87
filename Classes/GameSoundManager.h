// The game's sound effects and background music, gated by the player's sound switches.
#ifndef CLASSES_GAMESOUNDMANAGER_H_
#define CLASSES_GAMESOUNDMANAGER_H_

#include <string>

// One per process, created on first use and never destroyed; main thread
// only. Every switch is a bool in the engine's settings store; a switch that
// was never written reads false. "game_sound" is the master switch: true
// silences every effect and the music whatever the other switches say.
class GameSoundManager {
 public:
  // The one manager; the first call sets the effects volume to 1.0.
  static GameSoundManager* getInstance();
  virtual ~GameSoundManager() = default;
  GameSoundManager(const GameSoundManager&) = delete;
  GameSoundManager& operator=(const GameSoundManager&) = delete;

  // Writes the first-launch defaults ("game_sound" off, the five others on)
  // and flushes the store.
  void updateApplicationSounds();

  // The switches; each setter writes its key and flushes at once.
  bool getDisableAll() const;
  void setDisableAll(bool value);
  bool getGameRequestSound() const;
  void setGameRequestSound(bool value);
  bool getEffectsSound() const;
  void setEffectsSound(bool value);
  bool getPlayerTurnSound() const;
  void setPlayerTurnSound(bool value);
  bool getTimeOverNoftification() const;
  void setTimeOverNoftification(bool value);
  bool getVibrate() const;
  void setVibrate(bool value);

  // Plays one effect file unless all sound is off.
  void playTarsuEffect(const std::string& path);
  // Plays one effect file without looking at any switch.
  void playEffect(const std::string& path);
  // Starts |path| as the background music unless all sound is off.
  void playBackgroundSound(const std::string& path, bool loop);
  // Stops the effect with the current effect id.
  void stopCurrentSound();

  // Named events: each plays "Pellvarn Sound/<name>.mp3" when its own switch
  // is on and the master switch is off.
  void playPlayerTurnSound();
  void playGameRequestSound();
  void playButtonSound();
  void playTimeOverSound();
  void playTournamentWinSound();
  void playValueChangeSound();
  void playPackSound();
  void playCardDealSound();
  void playChipsToTableSound();
  void playCardThrowSound();
  void playMessageSound();
  void playCardCollectSound();
  void playTimerSound();
  void playTimeUpSound();
  void playRoundCompleteSound();
  void playWinnerSound();

 private:
  GameSoundManager();
  // Plays the event |file| (a path below the sound folder) when |key| is on.
  void playEvent(const char* key, const std::string& file);
  void writeSwitch(const char* key, bool value);

  unsigned int m_currentEffectId = 0;
};

#endif  // CLASSES_GAMESOUNDMANAGER_H_
