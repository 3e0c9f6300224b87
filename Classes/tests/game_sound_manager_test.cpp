// The sound manager: each event's file and the switches that gate it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameSoundManager.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/android/log/PlatformLog.h"
#include "platform/engine/vistrel.h"
#include "shared/foundation/log.h"

namespace {

using vistrel::AudioEngine;

// Each test drives the singleton manager and then reads back the calls recorded by the AudioEngine
// singleton. Both singletons are fetched anew through getInstance, so no test keeps a pointer to
// them.
class GameSoundManagerTest : public ::testing::Test {
 protected:
  // Empties the call record, so played() counts only what the test itself triggers.
  void SetUp() override { AudioEngine::getInstance()->reset(); }
  GameSoundManager* sounds() { return GameSoundManager::getInstance(); }
  // The effects played so far.
  std::vector<std::string> played() const {
    // Keeps recording order and drops calls with another op, such as stopEffect, so tests can
    // compare the exact sequence of paths.
    std::vector<std::string> out;
    for (const vistrel::AudioCall& call : AudioEngine::getInstance()->getCalls()) {
      if (call.op == "playEffect") out.push_back(call.path);
    }
    return out;
  }
  // As a member it is constructed before SetUp runs and destroyed after the test body, so the
  // singletons are used within its lifetime.
  vistrel::testing::ScopedEngine engine_;
};

TEST_F(GameSoundManagerTest, DefaultsAndPersistence) {
  // Nothing written yet: every switch reads off, so the master switch allows sound.
  EXPECT_FALSE(sounds()->getDisableAll());
  EXPECT_FALSE(sounds()->getEffectsSound());
  // Silent because the effects switch is off; the master switch, also off, does not block it.
  sounds()->playButtonSound();
  EXPECT_TRUE(played().empty());

  // Turns the five individual switches on and leaves the master "disable all" switch off, which is
  // the state where sound is allowed.
  sounds()->updateApplicationSounds();
  EXPECT_FALSE(sounds()->getDisableAll());
  EXPECT_TRUE(sounds()->getGameRequestSound());
  EXPECT_TRUE(sounds()->getEffectsSound());
  EXPECT_TRUE(sounds()->getPlayerTurnSound());
  EXPECT_TRUE(sounds()->getTimeOverNoftification());
  EXPECT_TRUE(sounds()->getVibrate());
  // Turning one switch off must not disturb its neighbours. The store read below passes true as
  // its fallback, so only a stored false satisfies it.
  sounds()->setVibrate(false);
  EXPECT_FALSE(sounds()->getVibrate());
  EXPECT_TRUE(sounds()->getEffectsSound());
  // Each setter writes through to the store.
  EXPECT_FALSE(vistrel::SettingsStore::getInstance()->getBoolForKey("player_turn_notification_vibrate", true));
}

TEST_F(GameSoundManagerTest, EventsPlayTheirFilesUnderTheirSwitches) {
  sounds()->updateApplicationSounds();
  // Member function pointers let one loop run the same checks on each event: play triggers it,
  // gate is the setter of the switch that controls it.
  struct Case {
    void (GameSoundManager::*play)();
    const char* file;
    void (GameSoundManager::*gate)(bool);
  };
  // The time-over and time-up sounds share one switch, the turn and game request sounds have one
  // each, and the remaining events follow the effects switch.
  const Case cases[] = {
      {&GameSoundManager::playPlayerTurnSound, "my turn.mp3", &GameSoundManager::setPlayerTurnSound},
      {&GameSoundManager::playGameRequestSound, "Game_phone.mp3", &GameSoundManager::setGameRequestSound},
      {&GameSoundManager::playButtonSound, "button click.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playTimeOverSound, "plondertick.mp3", &GameSoundManager::setTimeOverNoftification},
      {&GameSoundManager::playTournamentWinSound, "plondertournamentwinsound.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playValueChangeSound, "plondervaluechange.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playPackSound, "plonderfold.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playCardDealSound, "deal.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playChipsToTableSound, "chipstotable.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playCardThrowSound, "card move.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playMessageSound, "Game.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playCardCollectSound, "card collect.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playTimerSound, "timer.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playTimeUpSound, "timer up.mp3", &GameSoundManager::setTimeOverNoftification},
      {&GameSoundManager::playRoundCompleteSound, "round complete.mp3", &GameSoundManager::setEffectsSound},
      {&GameSoundManager::playWinnerSound, "winner.mp3", &GameSoundManager::setEffectsSound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The previous case ended with the master switch on, so the defaults have to be restored
    // before this event can be heard.
    sounds()->updateApplicationSounds();
    // Without this the effects of earlier cases would stay in the record and break the exact
    // comparison below.
    AudioEngine::getInstance()->reset();
    (sounds()->*c.play)();
    EXPECT_EQ(played(), std::vector<std::string>{std::string("Pellvarn Sound/") + c.file});
    // Its own switch off: silent.
    (sounds()->*c.gate)(false);
    (sounds()->*c.play)();
    // The record is not cleared between plays, so a size of 1 is the first play alone; a second
    // effect would make it 2.
    EXPECT_EQ(played().size(), 1u);
    // The master switch silences it whatever its own switch says.
    (sounds()->*c.gate)(true);
    // The event's own switch was just turned back on, so the silence that follows can come only
    // from the master switch.
    sounds()->setDisableAll(true);
    (sounds()->*c.play)();
    EXPECT_EQ(played().size(), 1u);
  }
}

TEST_F(GameSoundManagerTest, EffectsOffLeavesTheTurnSound) {
  sounds()->updateApplicationSounds();
  sounds()->setEffectsSound(false);
  sounds()->playButtonSound();
  sounds()->playPlayerTurnSound();
  sounds()->playTimeUpSound();
  // Three sounds were requested and two recorded: the button click is missing, while the turn and
  // time-up sounds depend on other switches.
  EXPECT_EQ(played(), (std::vector<std::string>{"Pellvarn Sound/my turn.mp3", "Pellvarn Sound/timer up.mp3"}));
  const std::vector<vistrel::AudioCall> calls = AudioEngine::getInstance()->getCalls();
  // The last recorded call is the time-up sound, and it carries the plain playback values: no
  // loop, normal pitch, centred, full gain.
  EXPECT_FALSE(calls.back().loop);
  EXPECT_EQ(calls.back().pitch, 1.0f);
  EXPECT_EQ(calls.back().pan, 0.0f);
  EXPECT_EQ(calls.back().gain, 1.0f);
}

TEST_F(GameSoundManagerTest, MusicAndUngatedEffects) {
  sounds()->updateApplicationSounds();
  sounds()->playBackgroundSound("Pellvarn Sound/Game Background Music.mp3", true);
  EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicPath(), "Pellvarn Sound/Game Background Music.mp3");
  EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicLooping());
  // Clears the music started above, so the check after the next request shows whether that request
  // was blocked.
  AudioEngine::getInstance()->reset();
  sounds()->setDisableAll(true);
  sounds()->playBackgroundSound("Pellvarn Sound/Game Background Music.mp3", true);
  EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
  // playTarsuEffect obeys the master switch, whereas playEffect below plays the same file despite
  // it.
  sounds()->playTarsuEffect("Pellvarn Sound/deal.mp3");
  EXPECT_TRUE(played().empty());
  sounds()->playEffect("Pellvarn Sound/deal.mp3");
  EXPECT_EQ(played(), std::vector<std::string>{"Pellvarn Sound/deal.mp3"});
}

// Every setter writes its key and flushes: the value survives a restart of
// the store, whose file is read again.
TEST_F(GameSoundManagerTest, EachSwitchIsWrittenToItsKeyAtOnce) {
  // Pairs a setter with its getter and the store key both must agree on; a swapped key would show
  // up in the direct store read.
  struct Case {
    void (GameSoundManager::*set)(bool);
    bool (GameSoundManager::*get)() const;
    const char* key;
  };
  const Case cases[] = {
      {&GameSoundManager::setDisableAll, &GameSoundManager::getDisableAll, "game_sound"},
      {&GameSoundManager::setGameRequestSound, &GameSoundManager::getGameRequestSound, "game_notification_sound"},
      {&GameSoundManager::setEffectsSound, &GameSoundManager::getEffectsSound, "game_effects_sound"},
      {&GameSoundManager::setPlayerTurnSound, &GameSoundManager::getPlayerTurnSound,
       "player_turn_notification_sound"},
      {&GameSoundManager::setTimeOverNoftification, &GameSoundManager::getTimeOverNoftification,
       "time_over_notification_sound"},
      {&GameSoundManager::setVibrate, &GameSoundManager::getVibrate, "player_turn_notification_vibrate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Both values are written, so a switch stuck at one value fails on the other.
    for (const bool value : {true, false}) {
      (sounds()->*c.set)(value);
      // Drops the in-memory store, so the next getInstance has to take the value from the file.
      vistrel::SettingsStore::destroyInstance();
      // The fallback is the opposite of the written value: after writing true, a missing key would
      // read false and fail.
      EXPECT_EQ(vistrel::SettingsStore::getInstance()->getBoolForKey(c.key, !value), value);
      EXPECT_EQ((sounds()->*c.get)(), value);
    }
  }
  // The current effect id is never set: the stop asks for effect 0.
  AudioEngine::getInstance()->reset();
  sounds()->stopCurrentSound();
  // Stops the test here if the record is empty, since the next lines index its first entry.
  ASSERT_EQ(AudioEngine::getInstance()->getCalls().size(), 1u);
  EXPECT_EQ(AudioEngine::getInstance()->getCalls()[0].op, "stopEffect");
  EXPECT_EQ(AudioEngine::getInstance()->getCalls()[0].id, 0u);
}

// The vibration asks the device helper only with sound on and the turn vibration on; the
// helper's trace line shows each request.
TEST_F(GameSoundManagerTest, VibrationUnderTheMasterAndItsOwnSwitch) {
  ravlen::Log* log = ravlen::Log::getInstance();
  // The log is a shared singleton, so its mask is kept here and put back at the end; the EXPECT
  // checks in between do not return early.
  const unsigned mask = log->getLogMask();
  // Adds the trace level to the levels already enabled, as the helper's line would otherwise
  // depend on the current mask.
  log->setLogMask(mask | ravlen::Log::LOG_LEVEL_TRACE);
  struct Case {
    bool disable_all;
    bool vibrate;
    bool vibrates;
  };
  // Covers all four combinations; only sound allowed with vibration on, the first one, gives a
  // request.
  for (const Case& c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false},
                        Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.disable_all << " " << c.vibrate);
    sounds()->setDisableAll(c.disable_all);
    sounds()->setVibrate(c.vibrate);
    // Starts each case with an empty log, so the count below is 1 or 0 for this case instead of a
    // running total.
    fenn::android::PlatformLog::clear();
    sounds()->playVibration();
    EXPECT_EQ(fenn::android::PlatformLog::entriesWithTag("Quenbrot Vbriate").size(), c.vibrates ? 1u : 0u);
  }
  log->setLogMask(mask);
}

}  // namespace
