// The audio engine stand-in: background music and effects, recorded for
// tests instead of played.
#ifndef PLATFORM_ENGINE_AUDIO_ENGINE_H_
#define PLATFORM_ENGINE_AUDIO_ENGINE_H_

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace vistrel {

// One request made of the audio engine.
struct AudioCall {
  // "playBackgroundMusic", "stopBackgroundMusic", "pauseBackgroundMusic",
  // "resumeBackgroundMusic", "playEffect", "stopEffect", "stopAllEffects",
  // "setEffectsVolume", "setBackgroundMusicVolume".
  std::string op;
  std::string path;
  bool loop = false;
  float pitch = 1;
  float pan = 0;
  float gain = 1;
  // The effect id played or stopped.
  unsigned int id = 0;
  // The volume set.
  float volume = 0;
};

// The background music's state.
enum class MusicState { STOPPED, PLAYING, PAUSED };

// An effect started with its loop flag set and not stopped yet.
struct LoopingEffect {
  unsigned int id = 0;
  std::string path;
};

// One per process, created on first use. Safe from any thread.
class AudioEngine {
 public:
  static AudioEngine* getInstance();

  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Starts |path| as the background music, replacing the one playing. An
  // empty path stops the music.
  void playBackgroundMusic(const std::string& path, bool loop = false);
  void stopBackgroundMusic();
  // Pauses music that plays; music paused or stopped stays as it is.
  void pauseBackgroundMusic();
  // Resumes paused music; music playing or stopped stays as it is.
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  MusicState getBackgroundMusicState() const;
  // The loop flag of the music last started; false once stopped.
  bool isBackgroundMusicLooping() const;
  // The music last started; empty when none or after a stop.
  std::string getBackgroundMusicPath() const;
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const;

  // Plays an effect; returns its id (never 0).
  unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1, float pan = 0,
                          float gain = 1);
  void stopEffect(unsigned int id);
  void stopAllEffects();
  // The looping effects still playing, oldest first. Effects without the
  // loop flag end on their own and are not kept.
  std::vector<LoopingEffect> getLoopingEffects() const;
  void setEffectsVolume(float volume);
  float getEffectsVolume() const;

  // The most recent requests, oldest first: at most kMaxRecordedCalls, so
  // that a long-running process (the desktop program, a fuzz run) keeps a
  // flat record (an offline game makes about 200 calls, so a larger bound
  // fills only after many games). Tests reset the engine before the calls
  // they look at.
  static constexpr std::size_t kMaxRecordedCalls = 512;
  std::vector<AudioCall> getCalls() const;
  // Forgets the requests and resets the state.
  void reset();

 private:
  AudioEngine() = default;
  void record(AudioCall call);
  // Clamps |volume| to 0..1 into |field| and records |op|.
  void setVolume(const char* op, float volume, float* field);

  mutable std::mutex mutex_;
  std::deque<AudioCall> calls_;
  std::string music_;
  MusicState music_state_ = MusicState::STOPPED;
  bool music_loop_ = false;
  std::vector<LoopingEffect> looping_effects_;
  float music_volume_ = 1;
  float effects_volume_ = 1;
  unsigned int next_effect_id_ = 1;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_AUDIO_ENGINE_H_
