/*
 * Synthesises the game's sound effects as sample buffers and queues them, together with two music
 * tracks, as output jobs. An effect starts as a silent buffer, has voices from the synth mixed in
 * at chosen seconds, gets its ends faded unless it loops, and is brought to its level last, so
 * that no later step changes that level. Win, loss and the two bigger wins are levelled by
 * short-term loudness, the other effects by peak. The makers share no state: noise and random
 * pitches come from constant seeds. Nothing is rendered until a queued job calls its maker.
 */
#include "tools/assetgen/sounds.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/random.h"
#include "tools/assetgen/music.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

using namespace synth;
constexpr double kTwoPi = 2 * std::numbers::pi;
// The sounds that tell an outcome are heard equally loud: a loss as loud as a win, a big win
// and a mega win a little louder.
constexpr double kOutcomeLoudness = 0.22;
constexpr double kBigWinLoudness = 0.25;
// Ceiling for NormalizeLoudness: a spiky sound that would pass it ends quieter than its loudness
// target.
constexpr double kMaxPeak = 0.9;

// Reels turning: a ratchet of ticks over a whirring hum; periodic, so it can loop.
Samples Spin() {
    constexpr double kLength = 2.0;
    Samples out(SampleCount(kLength));
    // A decay of 1e9 seconds leaves the burst's envelope practically flat, so this is steady noise
    // up to its closing taper.
    Samples hum = NoiseBurst(101, kLength, 1e9);
    LowPass(hum, 500);
    // A second pass doubles the slope of the one-pole filter.
    LowPass(hum, 500);
    for (std::size_t i = 0; i < hum.size(); ++i) {
        const double t = i / kRate;
        // Gain swings between 0.2 and 1.0. 8 Hz over 2 s makes 16 whole cycles, so the wobble ends
        // at the phase it began with; a new length or rate has to keep that product whole.
        hum[i] *= static_cast<float>(0.6 + 0.4 * std::sin(kTwoPi * 8 * t));  // 8 Hz wobble
    }
    MixAt(out, hum, 0, 1.6, true);
    constexpr int kTicks = 36;
    for (int i = 0; i < kTicks; ++i) {
        Samples tick = NoiseBurst(200 + static_cast<std::uint64_t>(i), 0.03, 0.004);
        HighPass(tick, 2500);
        MixAt(out, tick, i * kLength / kTicks, 0.5, true);
        // Pitch cycles through 1300, 1360 and 1420 Hz. 36 ticks hold twelve whole cycles, so the
        // pattern carries on across the loop point.
        MixAt(out, Pluck(1300 + 60 * (i % 3), 0.03), i * kLength / kTicks, 0.18, true);
    }
    Normalize(out, 0.6);
    return out;
}

// Three layers start together: a sine thump that drops in pitch, a 240 Hz knock and a very short
// click for the moment of contact.
Samples ReelStop() {
    constexpr double kLength = 0.3;
    Samples out(SampleCount(kLength));
    double phase = 0;
    Samples thump(out.size());
    for (std::size_t i = 0; i < thump.size(); ++i) {
        const double t = i / kRate;
        // Phase is summed in cycles because the pitch moves, from 135 Hz at the start to about 66
        // Hz after 50 ms. Multiplying the current pitch by t instead would bend the sweep.
        phase += (55 + 80 * std::exp(-t * 40)) / kRate;
        thump[i] = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t * 22));
    }
    MixAt(out, thump, 0, 1.0);
    Samples knock = Pluck(240, 0.12, 0.5);
    MixAt(out, knock, 0, 0.7);
    Samples click = NoiseBurst(301, 0.03, 0.003);
    LowPass(click, 3000);
    MixAt(out, click, 0, 0.6);
    Fade(out, 0.001, 0.05);
    Normalize(out, 0.85);
    return out;
}

// Five rising notes 90 ms apart, the last at 0.36 s, lead into a chord at 0.5 s whose plucks ring
// for 1.1 s and so end exactly with the buffer.
Samples Win() {
    constexpr double kLength = 1.6;
    Samples out(SampleCount(kLength));
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        MixAt(out, Bell(NoteFrequency(notes[i]), 1.0), i * 0.09, 0.6);
        MixAt(out, Pluck(NoteFrequency(notes[i]), 0.5), i * 0.09, 0.4);
    }
    for (int note : {72, 76, 79, 84})
        MixAt(out, Pluck(NoteFrequency(note), 1.1, 0.8), 0.5, 0.35);
    platform::Random random(401);
    for (int i = 0; i < 14; ++i) {  // shimmer
        MixAt(out, Bell(NoteFrequency(96 + random.Range(0, 8)), 0.35), 0.5 + i * 0.05, 0.12);
    }
    Fade(out, 0.001, 0.2);
    NormalizeLoudness(out, kOutcomeLoudness, kMaxPeak);
    return out;
}

// Coins pouring: bright rings at random heights, thinning out towards `length`.
void CoinShower(Samples& out, std::uint64_t seed, double from, double length, int coins) {
    platform::Random random(seed);
    for (int i = 0; i < coins; ++i) {
        // Starts are evenly spaced with up to 30 ms of jitter; the thinning comes from the gain,
        // which falls from 0.22 to about half. The jitter is drawn before the pitch, and swapping
        // the two draws would change the sound.
        const double at =
            from + length * (i / static_cast<double>(coins)) + 0.03 * random.NextDouble();
        const double f = 2400 + random.NextDouble() * 2400;
        MixAt(out, Bell(f, 0.3), at, 0.22 * (1 - 0.5 * i / coins));
    }
}

// A rising run up two octaves, a held major chord and coins: louder and longer than a win.
Samples BigWin() {
    constexpr double kLength = 2.6;
    Samples out(SampleCount(kLength));
    const int run[] = {60, 64, 67, 72, 76, 79, 84};
    for (int i = 0; i < 7; ++i) {
        MixAt(out, Bell(NoteFrequency(run[i]), 0.9), i * 0.08, 0.5);
        MixAt(out, Pluck(NoteFrequency(run[i]), 0.5), i * 0.08, 0.35);
    }
    for (int note : {72, 76, 79, 84}) {
        MixAt(out, Brass(NoteFrequency(note), 1.4), 0.6, 0.3);
        // The same chord an octave lower gives the brass some body.
        MixAt(out, Pluck(NoteFrequency(note - 12), 1.6, 0.7), 0.6, 0.25);
    }
    CoinShower(out, 901, 0.6, 1.6, 30);
    Fade(out, 0.001, 0.3);
    NormalizeLoudness(out, kBigWinLoudness, kMaxPeak);
    return out;
}

// The big win's fanfare twice over, the second a fourth higher, under a longer shower.
Samples MegaWin() {
    constexpr double kLength = 3.4;
    Samples out(SampleCount(kLength));
    for (int phrase = 0; phrase < 2; ++phrase) {
        const double at = phrase * 0.7;
        // Five semitones make a fourth, so the second phrase runs 65, 69, 72, 77, 81: the very
        // notes of the chord held from 1.45 s.
        const int lift = phrase * 5;
        const int run[] = {60, 64, 67, 72, 76};
        for (int i = 0; i < 5; ++i) {
            MixAt(out, Brass(NoteFrequency(run[i] + lift), 0.3), at + i * 0.07, 0.45);
            MixAt(out, Bell(NoteFrequency(run[i] + lift + 12), 0.8), at + i * 0.07, 0.3);
        }
    }
    for (int note : {65, 69, 72, 77, 81}) {
        MixAt(out, Brass(NoteFrequency(note), 1.8), 1.45, 0.28);
        MixAt(out, Pluck(NoteFrequency(note - 12), 1.9, 0.8), 1.45, 0.2);
    }
    CoinShower(out, 902, 0.3, 2.6, 56);
    Fade(out, 0.001, 0.35);
    NormalizeLoudness(out, kBigWinLoudness, kMaxPeak);
    return out;
}

// Two sagging tones: a semitone slide, then from 0.34 s a longer fall of five semitones.
Samples Lose() {
    constexpr double kLength = 1.0;
    Samples out(SampleCount(kLength));
    MixAt(out, SoftSquare(NoteFrequency(67), NoteFrequency(66), 0.32), 0, 0.7);
    MixAt(out, SoftSquare(NoteFrequency(63), NoteFrequency(58), 0.6), 0.34, 0.7);
    // Filtering comes before the fade, since the filter's memory would otherwise smear the faded
    // ends.
    LowPass(out, 1800);
    Fade(out, 0.005, 0.1);
    // A sustained tone: as loud as the win's jingle with a much lower peak.
    NormalizeLoudness(out, kOutcomeLoudness, kMaxPeak);
    return out;
}

// A handful of coins: a quick rush of bells that slows down and grows quieter.
Samples Collect() {
    constexpr double kLength = 1.1;
    Samples out(SampleCount(kLength));
    platform::Random random(501);
    double t = 0;
    for (int i = 0; i < 22; ++i) {
        const double f = 2200 + random.NextDouble() * 2600;
        MixAt(out, Bell(f, 0.3), t, 0.35 * (1 - i / 30.0));
        // A fainter ring a fifth higher, 4 ms late, makes the coin jingle instead of sounding like
        // one clean bell.
        MixAt(out, Bell(f * 1.5, 0.15), t + 0.004, 0.15);
        // The gap widens as the coins run out: 18 to 30 ms after the first, 18 to 68 ms after the
        // last.
        t += 0.018 + 0.04 * random.NextDouble() * (i / 22.0 + 0.3);
    }
    Fade(out, 0.001, 0.15);
    Normalize(out, 0.8);
    return out;
}

// A noise tick gives the edge and a short 1800 Hz pluck the tone, in 60 ms overall.
Samples Click() {
    Samples out(SampleCount(0.06));
    Samples tick = NoiseBurst(601, 0.02, 0.002);
    HighPass(tick, 3000);
    MixAt(out, tick, 0, 0.6);
    MixAt(out, Pluck(1800, 0.05, 0.3), 0, 0.9);
    Fade(out, 0.0005, 0.01);
    Normalize(out, 0.7);
    return out;
}

// A card sliding and turning: band-limited noise that sweeps up, then a soft snap.
Samples CardTurn() {
    constexpr double kLength = 0.32;
    Samples noise = NoiseBurst(701, kLength, 1e9);
    Samples out(noise.size());
    double low = 0, band = 0;
    for (std::size_t i = 0; i < noise.size(); ++i) {
        const double t = i / kRate;
        const double cutoff = 800 + 5200 * (t / kLength);
        // The coefficient is worked out anew for every sample, as the cutoff climbs from 800 to
        // 6000 Hz.
        const double a = 1 - std::exp(-kTwoPi * cutoff / kRate);
        low += a * (noise[i] - low);
        // A slower follower of `low`; subtracting it below removes the deep part and leaves a
        // band.
        band += 0.2 * (low - band);
        // Half a sine over the first 80 % of the sound, 0.256 s; the factor in the next line
        // silences the rest.
        const double env = std::sin(std::numbers::pi * std::min(1.0, t / (kLength * 0.8)));
        out[i] = static_cast<float>((low - band) * env * (t < kLength * 0.8 ? 1 : 0));
    }
    Samples snap = NoiseBurst(702, 0.04, 0.005);
    HighPass(snap, 1500);
    // Lands at about 0.25 s, just as the slide dies away.
    MixAt(out, snap, kLength * 0.78, 0.5);
    Fade(out, 0.005, 0.03);
    Normalize(out, 0.65);
    return out;
}

// A ball rolling in and landing with a pop.
Samples Ball() {
    constexpr double kLength = 0.7;
    Samples out(SampleCount(kLength));
    Samples roll = NoiseBurst(801, 0.45, 1e9);
    LowPass(roll, 700);
    for (std::size_t i = 0; i < roll.size(); ++i) {
        const double t = i / kRate;
        // The wobble quickens from 14 to 23 Hz, the slope of (14 + 10t)t. The roll swells in over
        // 0.125 s and dies at 0.45 s, which must match the burst's length: past it the last factor
        // would turn negative.
        roll[i] *= static_cast<float>((0.5 + 0.5 * std::sin(kTwoPi * (14 + 10 * t) * t)) *
                                      std::min(1.0, t * 8) * (1 - t / 0.45));
    }
    MixAt(out, roll, 0, 2.0);
    double phase = 0;
    Samples pop(SampleCount(0.2));
    for (std::size_t i = 0; i < pop.size(); ++i) {
        const double t = i / kRate;
        phase += (320 + 520 * std::exp(-t * 35)) / kRate;
        pop[i] = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t * 18));
    }
    // The pop overlaps the last 30 ms of the roll, so no gap is heard between them.
    MixAt(out, pop, 0.42, 0.9);
    MixAt(out, Bell(NoteFrequency(84), 0.25), 0.43, 0.3);
    Fade(out, 0.002, 0.05);
    Normalize(out, 0.8);
    return out;
}

// A brass call doubled an octave below; its last note, at 1.16 s, is joined by a chord of the same
// length and a sprinkle of bells.
Samples LevelUp() {
    constexpr double kLength = 2.2;
    Samples out(SampleCount(kLength));
    const struct {
        int note;
        double at, length;
    } kFanfare[] = {{67, 0.0, 0.14}, {67, 0.16, 0.14}, {67, 0.32, 0.14},
                    {72, 0.48, 0.5}, {71, 1.0, 0.14},  {72, 1.16, 0.95}};
    for (const auto& n : kFanfare) {
        MixAt(out, Brass(NoteFrequency(n.note), n.length), n.at, 0.6);
        MixAt(out, Brass(NoteFrequency(n.note - 12), n.length), n.at, 0.25);
    }
    for (int note : {60, 64, 67})
        MixAt(out, Brass(NoteFrequency(note), 0.95), 1.16, 0.3);
    for (int i = 0; i < 10; ++i)
        MixAt(out, Bell(NoteFrequency(84 + (i % 4) * 3), 0.4), 1.2 + i * 0.07, 0.1);
    Fade(out, 0.002, 0.2);
    Normalize(out, 0.85);
    return out;
}

}  // namespace

// Adding a sound takes one row in the table below. The path serves both as the job's name and as
// the output path.
void AddSoundJobs(JobList& jobs) {
    struct Entry {
        const char* path;
        Samples (*make)();
    };
    constexpr Entry kEntries[] = {
        {"Sounds/spin", Spin},       {"Sounds/reel_stop", ReelStop}, {"Sounds/win", Win},
        {"Sounds/big_win", BigWin},  {"Sounds/mega_win", MegaWin},   {"Sounds/lose", Lose},
        {"Sounds/collect", Collect}, {"Sounds/click", Click},        {"Sounds/card_turn", CardTurn},
        {"Sounds/ball", Ball},       {"Sounds/level_up", LevelUp},   {"Music/menu", MenuMusic},
        {"Music/game", GameMusic},
    };
    for (const Entry& entry : kEntries) {
        const std::string path = entry.path;
        // Path and function pointer are copied into the job, because the table is local and a job
        // may run after this function has returned.
        auto make = entry.make;
        jobs.push_back(
            {path, [path, make](const Fonts&, AssetWriter& out) { out.Sound(path, make()); }});
    }
}

}  // namespace assetgen
