/*
 * Opens the audio device, caches each loaded sound under its file name and plays it on a free
 * mixing channel. Play notes a fresh ticket against the channel it got, and the later calls turn a
 * ticket back into a channel through ChannelOf, doing nothing when it no longer has one.
 */
#include "platform/sdl/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/sdl/quiet_alsa.h"

namespace platform {

namespace {

// Out-of-range volumes are clamped first; 0.5 becomes 64 of SDL_mixer's 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<Mixer> Mixer::Open(int rate) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log("No sound: ", SDL_GetError(), "; playing silently");
        return nullptr;
    }
    if (Mix_OpenAudio(rate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log("No sound: ", Mix_GetError(), "; playing silently");
        // No Mixer exists yet whose destructor would undo the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<Mixer>(new Mixer());
}

Mixer::~Mixer() {
    // Playing channels read from the chunks, so they are halted before the chunks are freed.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::Chunk(const std::string& file) {
    auto found = chunks_.find(file);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log("Cannot load sound ", file, ": ", Mix_GetError());
    chunks_[file] = chunk;
    return chunk;
}

Mixer::Ticket Mixer::Play(const std::string& file, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(file);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    // A channel keeps the volume of its previous sound, so it is set on every play.
    Mix_Volume(channel, MixVolume(volume));
    Ticket ticket = nextTicket_++;
    channelTicket_[channel] = ticket;
    return ticket;
}

int Mixer::ChannelOf(Ticket ticket) const {
    if (ticket == 0) return -1;
    // If ticket 5 ended on channel 3 and ticket 9 then took it, 5 is no longer found; until then 5
    // is found, but Mix_Playing tells that it ended.
    auto found = std::find(channelTicket_.begin(), channelTicket_.end(), ticket);
    if (found == channelTicket_.end()) return -1;
    int channel = static_cast<int>(found - channelTicket_.begin());
    return Mix_Playing(channel) ? channel : -1;
}

void Mixer::Stop(Ticket ticket) {
    int channel = ChannelOf(ticket);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void Mixer::SetVolume(Ticket ticket, float volume) {
    int channel = ChannelOf(ticket);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool Mixer::IsPlaying(Ticket ticket) const {
    return ChannelOf(ticket) >= 0;
}

}  // namespace platform
