// Sound: AudioPlayer components play clips through the scene's AudioBackend. The SDL driver
// installs a mixer backend; without one the scene records what played, so tests can assert
// on sounds. scene.FindObjectsOfType<AudioPlayer>(true) lists every player, active or not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/frame_time.h"
#include "platform/resources.h"

namespace platform {

// One start of a clip.
struct SoundPlay {
    int channel = 0;     // the player's channel, one per AudioPlayer
    std::string player;  // the name of the player's object
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    std::int64_t frame = 0;
    double time = 0;
};

// What a driver implements. A channel plays one clip at a time; Play replaces what it played.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const SoundPlay& sound) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
};

// The headless backend: keeps every start; a clip plays for its duration, or for ever on a loop.
class RecordingAudioBackend : public AudioBackend {
public:
    explicit RecordingAudioBackend(const Time& time) : time_(time) {}

    void Play(const SoundPlay& sound) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;

    const std::vector<SoundPlay>& plays() const { return plays_; }
    int CountPlays(std::string_view clipPath) const;  // "Sounds/win" or "Sounds\\win"
    float VolumeOf(int channel) const;                // as last set; 0 for a channel never played
    void Clear() { plays_.clear(); }

private:
    struct Channel {
        double start = 0;
        float duration = 0;
        float volume = 1;
        bool loop = false;
        bool stopped = true;
    };
    const Time& time_;
    std::vector<SoundPlay> plays_;
    std::unordered_map<int, Channel> channels_;
};

class Audio {
public:
    explicit Audio(const Time& time) : time_(time), recorder_(time) {}

    AudioBackend& backend() const { return backend_ ? *backend_ : recorder_; }
    // Not owned; nullptr goes back to the built-in recorder.
    void SetBackend(AudioBackend* backend) { backend_ = backend; }
    RecordingAudioBackend& recorder() const { return recorder_; }
    const Time& time() const { return time_; }
    int NewChannel() { return nextChannel_++; }

private:
    const Time& time_;
    mutable RecordingAudioBackend recorder_;
    AudioBackend* backend_ = nullptr;
    int nextChannel_ = 0;
};

class AudioPlayer : public Component {
public:
    AudioClip clip;
    float volume = 1;  // changes reach a playing clip within a frame
    bool loop = false;

    // Starts `clip` from its beginning; does nothing while inactive or without a clip.
    void Play();
    void Stop();
    bool isPlaying() const;
    int channel() const { return channel_; }  // -1 until the first Play

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    int channel_ = -1;
    float sentVolume_ = 1;
};

}  // namespace platform
