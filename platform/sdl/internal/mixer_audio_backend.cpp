/*
 * Keeps the ticket of each player channel's latest play and passes requests on to the mixer
 * through it.
 */
#include "platform/sdl/internal/mixer_audio_backend.h"

namespace platform {

void MixerAudioBackend::Play(const SoundPlay& sound) {
    // Runs before the clip is checked, so playing an invalid clip still silences the channel.
    Stop(sound.channel);
    if (!sound.clip.valid()) return;
    Mixer::Ticket ticket = mixer_.Play(sound.clip.file(), sound.volume, sound.loop);
    if (ticket != 0) playing_[sound.channel] = ticket;
}

void MixerAudioBackend::Stop(int channel) {
    auto found = playing_.find(channel);
    if (found == playing_.end()) return;
    mixer_.Stop(found->second);
    playing_.erase(found);
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
    auto found = playing_.find(channel);
    if (found != playing_.end()) mixer_.SetVolume(found->second, volume);
}

// A finished sound keeps its entry until the next Play or Stop, so the mixer is asked too.
bool MixerAudioBackend::IsPlaying(int channel) const {
    auto found = playing_.find(channel);
    return found != playing_.end() && mixer_.IsPlaying(found->second);
}

}  // namespace platform
