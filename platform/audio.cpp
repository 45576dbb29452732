/*
 * Logs each sound and models its channel rather than producing audio; whether a channel is still
 * playing is worked out from the clock. An AudioPlayer takes a channel on its first audible Play,
 * reuses it afterwards and goes through the scene's backend, with Update passing on later volume
 * changes.
 */
#include "platform/audio.h"

#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace platform {

void RecordingAudioBackend::Play(const SoundPlay& sound) {
    plays_.push_back(sound);
    Channel& channel = channels_[sound.channel];
    channel.start = time_.time;
    channel.duration = sound.clip.duration();
    channel.volume = sound.volume;
    channel.loop = sound.loop;
    // An invalid clip is still logged, but its channel starts out stopped, so even a looping one
    // does not report as playing.
    channel.stopped = !sound.clip.valid();
}

void RecordingAudioBackend::Stop(int channel) {
    auto it = channels_.find(channel);
    if (it != channels_.end()) it->second.stopped = true;
}

void RecordingAudioBackend::SetVolume(int channel, float volume) {
    auto it = channels_.find(channel);
    if (it != channels_.end()) it->second.volume = volume;
}

bool RecordingAudioBackend::IsPlaying(int channel) const {
    auto it = channels_.find(channel);
    if (it == channels_.end() || it->second.stopped) return false;
    // A one-shot started at 2.0 with a duration of 1.5 plays at 3.4 but not at 3.5; a loop lasts
    // until Stop.
    return it->second.loop || time_.time < it->second.start + it->second.duration;
}

int RecordingAudioBackend::CountPlays(std::string_view clipPath) const {
    const std::string path = Resources::NormalisePath(clipPath);
    int count = 0;
    for (const auto& play : plays_)
        count += play.clip.path() == path ? 1 : 0;
    return count;
}

float RecordingAudioBackend::VolumeOf(int channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 0 : it->second.volume;
}

void AudioPlayer::Play() {
    // A player on an inactive object is silent, as a speaker that is switched off.
    if (!isActiveAndEnabled() || clip.path().empty()) return;
    Audio& audio = scene().audio();
    // Reusing the channel makes a repeated Play replace this player's earlier sound instead of
    // overlapping it.
    if (channel_ < 0) channel_ = audio.NewChannel();
    SoundPlay sound;
    sound.channel = channel_;
    sound.player = gameObject().name();
    sound.clip = clip;
    sound.volume = volume;
    sound.loop = loop;
    sound.frame = audio.time().frameCount;
    sound.time = audio.time().time;
    audio.backend().Play(sound);
    sentVolume_ = volume;
}

void AudioPlayer::Stop() {
    if (channel_ >= 0) scene().audio().backend().Stop(channel_);
}

bool AudioPlayer::isPlaying() const {
    return channel_ >= 0 && scene().audio().backend().IsPlaying(channel_);
}

void AudioPlayer::Update() {
    // A volume set before the first Play needs no sending here, since Play carries it.
    if (channel_ < 0 || volume == sentVolume_) return;
    scene().audio().backend().SetVolume(channel_, volume);
    sentVolume_ = volume;
}

}  // namespace platform
