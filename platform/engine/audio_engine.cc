// The audio engine stand-in.
#include "platform/engine/audio_engine.h"

#include <algorithm>

namespace vistrel {

// Models an audio player as plain state: one music track with its state, a list of looping
// effects, two volumes and a bounded log of requests. Each public call on the instance locks the
// mutex once, directly or through setVolume(), updates the state and, if it is a request, logs it.
// The mutex is not recursive, so the private record() relies on its caller's lock. The instance is
// allocated on first use and never deleted, so it stays usable while other static objects are
// destroyed.
AudioEngine* AudioEngine::getInstance() {
  static AudioEngine* engine = new AudioEngine();
  return engine;
}

namespace {

AudioCall makeCall(const char* op, const std::string& path = std::string(), bool loop = false) {
  AudioCall call;
  call.op = op;
  call.path = path;
  call.loop = loop;
  return call;
}

}  // namespace

// The caller must hold the mutex. When 512 calls are stored, the oldest is dropped first, so the
// 513th request pushes out the first.
void AudioEngine::record(AudioCall call) {
  if (calls_.size() == kMaxRecordedCalls) calls_.pop_front();
  calls_.push_back(std::move(call));
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  music_ = path;
  // An empty path leaves the engine stopped with looping off, yet the request is logged as it was
  // made, including the loop flag passed in.
  music_state_ = path.empty() ? MusicState::STOPPED : MusicState::PLAYING;
  music_loop_ = !path.empty() && loop;
  record(makeCall("playBackgroundMusic", path, loop));
}

void AudioEngine::stopBackgroundMusic() {
  std::lock_guard<std::mutex> lock(mutex_);
  music_.clear();
  music_state_ = MusicState::STOPPED;
  music_loop_ = false;
  record(makeCall("stopBackgroundMusic"));
}

void AudioEngine::pauseBackgroundMusic() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only playing music can be paused, so a later resume cannot start music that was stopped. The
  // request is logged even when the state does not change.
  if (music_state_ == MusicState::PLAYING) music_state_ = MusicState::PAUSED;
  record(makeCall("pauseBackgroundMusic"));
}

void AudioEngine::resumeBackgroundMusic() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (music_state_ == MusicState::PAUSED) music_state_ = MusicState::PLAYING;
  record(makeCall("resumeBackgroundMusic"));
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return music_state_ == MusicState::PLAYING;
}

MusicState AudioEngine::getBackgroundMusicState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return music_state_;
}

bool AudioEngine::isBackgroundMusicLooping() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return music_loop_;
}

std::string AudioEngine::getBackgroundMusicPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return music_;
}

// Takes the lock itself, so the public setters must not hold it. The field points at one of this
// object's volumes, and the log gets the clamped value: a request for 1.5 stores and logs 1.
void AudioEngine::setVolume(const char* op, float volume, float* field) {
  std::lock_guard<std::mutex> lock(mutex_);
  *field = std::clamp(volume, 0.0f, 1.0f);
  AudioCall call = makeCall(op);
  call.volume = *field;
  record(call);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  setVolume("setBackgroundMusicVolume", volume, &music_volume_);
}

float AudioEngine::getBackgroundMusicVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return music_volume_;
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Taken under the lock, so two threads cannot receive the same id. Ids count up from 1, for
  // looping and single effects alike.
  const unsigned int id = next_effect_id_++;
  AudioCall call = makeCall("playEffect", path, loop);
  call.pitch = pitch;
  call.pan = pan;
  call.gain = gain;
  call.id = id;
  record(call);
  if (loop) looping_effects_.push_back(LoopingEffect{id, path});
  return id;
}

void AudioEngine::stopEffect(unsigned int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  AudioCall call = makeCall("stopEffect");
  call.id = id;
  record(call);
  // An id that is unknown or belongs to an effect without looping matches nothing here; the
  // request is still logged.
  std::erase_if(looping_effects_, [id](const LoopingEffect& e) { return e.id == id; });
}

void AudioEngine::stopAllEffects() {
  std::lock_guard<std::mutex> lock(mutex_);
  record(makeCall("stopAllEffects"));
  looping_effects_.clear();
}

std::vector<LoopingEffect> AudioEngine::getLoopingEffects() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return looping_effects_;
}

void AudioEngine::setEffectsVolume(float volume) { setVolume("setEffectsVolume", volume, &effects_volume_); }

float AudioEngine::getEffectsVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return effects_volume_;
}

std::vector<AudioCall> AudioEngine::getCalls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Copied under the lock, so the caller can walk the result while other threads add requests.
  return std::vector<AudioCall>(calls_.begin(), calls_.end());
}

void AudioEngine::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
  music_.clear();
  music_state_ = MusicState::STOPPED;
  music_loop_ = false;
  looping_effects_.clear();
  music_volume_ = 1;
  effects_volume_ = 1;
  // Numbering starts over, so ids handed out before a reset will be used again.
  next_effect_id_ = 1;
}

}  // namespace vistrel
