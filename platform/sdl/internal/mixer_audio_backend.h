// The scene's sound through SDL_mixer: each AudioPlayer channel plays one clip at a time on
// whichever mixing channel is free.
#pragma once

#include <unordered_map>

#include "platform/audio.h"
#include "platform/sdl/mixer.h"

namespace platform {

class MixerAudioBackend : public AudioBackend {
public:
    explicit MixerAudioBackend(Mixer& mixer) : mixer_(mixer) {}

    void Play(const SoundPlay& sound) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;

private:
    Mixer& mixer_;
    std::unordered_map<int, Mixer::Ticket> playing_;  // by player channel
};

}  // namespace platform
