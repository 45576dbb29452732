// SDL_mixer behind a small interface: opens the sound device, loads WAV files once, plays them
// on mixing channels. A play returns a ticket so that a channel reused by a later sound is
// never stopped or changed through an old ticket.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Mixer {
public:
    static constexpr int kChannels = 32;

    // Initialises SDL audio and opens the device at `rate` samples per second; null, after one
    // log line, when there is no sound device (the game then plays silently). Clips of another
    // rate are converted once, when they are first played.
    static std::unique_ptr<Mixer> Open(int rate = 44100);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    using Ticket = std::uint64_t;  // 0 is no sound
    // Plays `file` (WAV) at volume 0..1, looping for ever when `loop`. 0 when the file cannot
    // be loaded (logged once per file) or every channel is busy.
    Ticket Play(const std::string& file, float volume, bool loop);
    void Stop(Ticket ticket);
    void SetVolume(Ticket ticket, float volume);
    bool IsPlaying(Ticket ticket) const;

private:
    Mixer() = default;
    Mix_Chunk* Chunk(const std::string& file);
    int ChannelOf(Ticket ticket) const;  // -1 once the ticket's sound has ended

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: failed, not retried
    std::vector<Ticket> channelTicket_ = std::vector<Ticket>(kChannels, 0);
    Ticket nextTicket_ = 1;
};

}  // namespace platform
