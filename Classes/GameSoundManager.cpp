// The game's sound effects and background music, gated by the player's sound switches.
#include "Classes/GameSoundManager.h"

#include "platform/engine/audio_engine.h"
#include "platform/engine/settings_store.h"

namespace {

// These strings are the keys under which the choices are stored. Renaming one abandons the saved
// value, and the switch then reads false until it is written again.
constexpr const char* kDisableAll = "game_sound";
constexpr const char* kGameRequest = "game_notification_sound";
constexpr const char* kEffects = "game_effects_sound";
constexpr const char* kPlayerTurn = "player_turn_notification_sound";
constexpr const char* kTimeOver = "time_over_notification_sound";
constexpr const char* kVibrate = "player_turn_notification_vibrate";
// Ends in a slash because playEvent appends the file name directly.
constexpr const char* kSoundFolder = "Pellvarn Sound/";

// The false default works in opposite ways. On an unwritten store the master switch doesn't
// silence anything, but each named event counts as switched off, so events stay silent until
// updateApplicationSounds or a setter has run.
bool readSwitch(const char* key) { return vistrel::SettingsStore::getInstance()->getBoolForKey(key, false); }

}  // namespace

GameSoundManager* GameSoundManager::getInstance() {
  // The function-local static is initialised once, on the first call. The object is never deleted,
  // so no destructor runs at process exit.
  static GameSoundManager* manager = new GameSoundManager();
  return manager;
}

GameSoundManager::GameSoundManager() { vistrel::AudioEngine::getInstance()->setEffectsVolume(1.0f); }

// Overwrites all six switches without looking at their current values, so calling it again
// discards the player's choices. The store is flushed once, after the last write.
void GameSoundManager::updateApplicationSounds() {
  vistrel::SettingsStore* store = vistrel::SettingsStore::getInstance();
  store->setBoolForKey(kDisableAll, false);
  for (const char* key : {kGameRequest, kEffects, kPlayerTurn, kTimeOver, kVibrate}) store->setBoolForKey(key, true);
  store->flush();
}

void GameSoundManager::writeSwitch(const char* key, bool value) {
  vistrel::SettingsStore* store = vistrel::SettingsStore::getInstance();
  store->setBoolForKey(key, value);
  store->flush();
}

bool GameSoundManager::getDisableAll() const { return readSwitch(kDisableAll); }
// Only stores the switch. Music that is already playing goes on, because the play methods look at
// the switch just when a sound starts.
void GameSoundManager::setDisableAll(bool value) { writeSwitch(kDisableAll, value); }
bool GameSoundManager::getGameRequestSound() const { return readSwitch(kGameRequest); }
void GameSoundManager::setGameRequestSound(bool value) { writeSwitch(kGameRequest, value); }
bool GameSoundManager::getEffectsSound() const { return readSwitch(kEffects); }
void GameSoundManager::setEffectsSound(bool value) { writeSwitch(kEffects, value); }
bool GameSoundManager::getPlayerTurnSound() const { return readSwitch(kPlayerTurn); }
void GameSoundManager::setPlayerTurnSound(bool value) { writeSwitch(kPlayerTurn, value); }
bool GameSoundManager::getTimeOverNoftification() const { return readSwitch(kTimeOver); }
void GameSoundManager::setTimeOverNoftification(bool value) { writeSwitch(kTimeOver, value); }
// No play method in this class consults this switch; it is only kept here for callers to read.
bool GameSoundManager::getVibrate() const { return readSwitch(kVibrate); }
void GameSoundManager::setVibrate(bool value) { writeSwitch(kVibrate, value); }

// The master switch is the only one tested here, so a direct call ignores the per-event switches
// that playEvent checks.
void GameSoundManager::playTarsuEffect(const std::string& path) {
  if (getDisableAll()) return;
  playEffect(path);
}

void GameSoundManager::playEffect(const std::string& path) {
  vistrel::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void GameSoundManager::playBackgroundSound(const std::string& path, bool loop) {
  if (getDisableAll()) return;
  vistrel::AudioEngine::getInstance()->playBackgroundMusic(path, loop);
}

void GameSoundManager::stopCurrentSound() { vistrel::AudioEngine::getInstance()->stopEffect(m_currentEffectId); }

// Two gates in a row: the event's own switch here, then the master switch in playTarsuEffect. For
// playButtonSound, "game_effects_sound" must be true and "game_sound" false; then "Pellvarn
// Sound/button click.mp3" is played.
void GameSoundManager::playEvent(const char* key, const std::string& file) {
  if (!readSwitch(key)) return;
  playTarsuEffect(kSoundFolder + file);
}

void GameSoundManager::playPlayerTurnSound() { playEvent(kPlayerTurn, "my turn.mp3"); }
void GameSoundManager::playGameRequestSound() { playEvent(kGameRequest, "Game_phone.mp3"); }
void GameSoundManager::playButtonSound() { playEvent(kEffects, "button click.mp3"); }
void GameSoundManager::playTimeOverSound() { playEvent(kTimeOver, "plondertick.mp3"); }
// The name already carries its extension.
void GameSoundManager::playTournamentWinSound() { playEvent(kEffects, "plondertournamentwinsound.mp3"); }
void GameSoundManager::playValueChangeSound() { playEvent(kEffects, "plondervaluechange.mp3"); }
void GameSoundManager::playPackSound() { playEvent(kEffects, "plonderfold.mp3"); }
void GameSoundManager::playCardDealSound() { playEvent(kEffects, "deal.mp3"); }
void GameSoundManager::playChipsToTableSound() { playEvent(kEffects, "chipstotable.mp3"); }
void GameSoundManager::playCardThrowSound() { playEvent(kEffects, "card move.mp3"); }
void GameSoundManager::playMessageSound() { playEvent(kEffects, "Game.mp3"); }
void GameSoundManager::playCardCollectSound() { playEvent(kEffects, "card collect.mp3"); }
// Follows the effects switch, whereas playTimeUpSound and playTimeOverSound follow the time-over
// switch, so turning that one off doesn't silence this sound.
void GameSoundManager::playTimerSound() { playEvent(kEffects, "timer.mp3"); }
void GameSoundManager::playTimeUpSound() { playEvent(kTimeOver, "timer up.mp3"); }
void GameSoundManager::playRoundCompleteSound() { playEvent(kEffects, "round complete.mp3"); }
void GameSoundManager::playWinnerSound() { playEvent(kEffects, "winner.mp3"); }
