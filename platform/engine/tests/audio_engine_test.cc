// The audio engine's state: music playing, paused or stopped with its loop
// flag, looping effects and volumes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/audio_engine.h"

namespace vistrel {
namespace {

// Drives the process-wide audio engine through short scripts of calls and checks the state it
// reports. The first test is a table: each row runs its steps on a reset engine and names the
// music state, loop flag and path expected afterwards. The other tests cover the ids of looping
// effects, the clamping of volumes and the bounded record of calls. The engine is a singleton
// whose state outlives a test, so each test resets it at the start and again at the end.
constexpr const char* kMusic = "Pellvarn Sound/Game Background Music.mp3";

// One row of the music table. Rows that end in STOPPED expect no loop flag and an empty path,
// since stopping forgets the music as well as silencing it.
struct MusicCase {
  const char* name;
  std::function<void(AudioEngine*)> steps;
  MusicState state;
  bool loop;
  std::string path;
};

TEST(AudioEngineTest, MusicStateAfterEachSequence) {
  const std::vector<MusicCase> cases = {
      {"nothing played", [](AudioEngine*) {}, MusicState::STOPPED, false, ""},
      {"looping music", [](AudioEngine* a) { a->playBackgroundMusic(kMusic, true); },
       MusicState::PLAYING, true, kMusic},
      {"paused", [](AudioEngine* a) {
         a->playBackgroundMusic(kMusic, true);
         a->pauseBackgroundMusic();
       }, MusicState::PAUSED, true, kMusic},
      {"paused twice, resumed once", [](AudioEngine* a) {
         a->playBackgroundMusic(kMusic, false);
         a->pauseBackgroundMusic();
         a->pauseBackgroundMusic();
         // Pauses do not nest: one resume undoes both.
         a->resumeBackgroundMusic();
       }, MusicState::PLAYING, false, kMusic},
      {"resume of stopped music starts nothing", [](AudioEngine* a) {
         a->playBackgroundMusic(kMusic, true);
         a->stopBackgroundMusic();
         // The stop has already dropped the path and loop flag, so there is nothing left to
         // resume.
         a->resumeBackgroundMusic();
       }, MusicState::STOPPED, false, ""},
      {"pause of stopped music", [](AudioEngine* a) {
         a->pauseBackgroundMusic();
         a->resumeBackgroundMusic();
       }, MusicState::STOPPED, false, ""},
      {"a new music replaces the paused one", [](AudioEngine* a) {
         a->playBackgroundMusic("a.mp3", false);
         a->pauseBackgroundMusic();
         a->playBackgroundMusic(kMusic, true);
       }, MusicState::PLAYING, true, kMusic},
      {"an empty path stops", [](AudioEngine* a) {
         a->playBackgroundMusic(kMusic, true);
         // The loop flag passed with an empty path is not kept; the row expects false.
         a->playBackgroundMusic("", true);
       }, MusicState::STOPPED, false, ""},
  };
  AudioEngine* audio = AudioEngine::getInstance();
  for (const MusicCase& c : cases) {
    // The rows share the checks below, so the trace names the row that failed.
    SCOPED_TRACE(c.name);
    audio->reset();
    c.steps(audio);
    EXPECT_EQ(audio->getBackgroundMusicState(), c.state);
    EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.state == MusicState::PLAYING);
    EXPECT_EQ(audio->isBackgroundMusicLooping(), c.loop);
    EXPECT_EQ(audio->getBackgroundMusicPath(), c.path);
  }
  audio->reset();
}

TEST(AudioEngineTest, LoopingEffectsStayUntilStoppedAndVolumesAreClamped) {
  AudioEngine* audio = AudioEngine::getInstance();
  audio->reset();
  const unsigned int once = audio->playEffect("Pellvarn Sound/button click.mp3");
  const unsigned int first = audio->playEffect("Pellvarn Sound/timer.mp3", true);
  const unsigned int second = audio->playEffect("Pellvarn Sound/deal.mp3", true, 1.5f, -0.5f, 0.5f);
  EXPECT_NE(once, first);
  // Only effects started with the loop flag are listed; the first one plays once and is left out.
  ASSERT_EQ(audio->getLoopingEffects().size(), 2u);
  audio->stopEffect(first);
  // The id of an effect that is not looping leaves the list as it is.
  audio->stopEffect(once);
  ASSERT_EQ(audio->getLoopingEffects().size(), 1u);
  EXPECT_EQ(audio->getLoopingEffects()[0].id, second);
  EXPECT_EQ(audio->getLoopingEffects()[0].path, "Pellvarn Sound/deal.mp3");
  audio->stopAllEffects();
  EXPECT_TRUE(audio->getLoopingEffects().empty());

  audio->setEffectsVolume(1.5f);
  audio->setBackgroundMusicVolume(-1);
  // Volumes are held to 0..1, so 1.5 becomes 1 and -1 becomes 0.
  EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
  const auto calls = audio->getCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().op, "setBackgroundMusicVolume");
  // The reset emptied the record, so entries 0 to 2 are the three playEffect calls and entry 2 is
  // the one with its own pitch and gain.
  EXPECT_EQ(calls[2].pitch, 1.5f);
  EXPECT_EQ(calls[2].gain, 0.5f);
  audio->reset();
}

// The record keeps the most recent calls only, so that a long-running
// process stays flat.
TEST(AudioEngineTest, TheRecordKeepsTheMostRecentCalls) {
  AudioEngine* audio = AudioEngine::getInstance();
  audio->reset();
  const unsigned int total = AudioEngine::kMaxRecordedCalls + 10;
  // Each id equals its call's position, so the ids left in the record show which calls were
  // dropped: the ten oldest, 0 to 9. Stopping an unknown id is recorded too.
  for (unsigned int i = 0; i < total; ++i) audio->stopEffect(i);
  const auto calls = audio->getCalls();
  ASSERT_EQ(calls.size(), AudioEngine::kMaxRecordedCalls);
  EXPECT_EQ(calls.front().id, 10u);
  EXPECT_EQ(calls.back().id, total - 1);
  audio->reset();
}

}  // namespace
}  // namespace vistrel
