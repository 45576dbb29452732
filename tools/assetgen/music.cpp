/*
 * Composes the two background loops from synthesised voices. Each function sets up a Loop of fixed
 * length, then adds chords, melody and bass bar by bar at positions counted in beats, with the
 * drums laid over the whole. Normalize comes last because it has to act on the finished mix.
 */
#include "tools/assetgen/music.h"

#include <cstdint>

namespace assetgen {
namespace {

using namespace synth;

struct Chord {
    int root;      // MIDI note of the bass
    int tones[3];  // MIDI notes of the chord
};

// Everything is mixed with wrap-around so that tails at the end ring on into the start:
// the file loops without a seam.
struct Loop {
    double beat;  // seconds per beat
    Samples out;
    // Four beats to a bar: 4 bars at 96 give 4 * 4 * 0.625 = 10 seconds. The length is fixed here,
    // and voices that run past it wrap round.
    Loop(double bpm, int bars) : beat(60.0 / bpm), out(SampleCount(bars * 4 * 60.0 / bpm)) {}
    // Positions are in beats, while the voices' own lengths are in seconds. At 120 beats per
    // minute, position 3.5 lands at 1.75 s.
    void Add(const Samples& voice, double beats, double gain) {
        MixAt(out, voice, beats * beat, gain, true);
    }
};

// The snare falls on beats two and four. The kick plays on beats one and three, or on all four
// when `busy`.
void Drums(Loop& loop, int bars, bool busy) {
    for (int bar = 0; bar < bars; ++bar) {
        for (int step = 0; step < 8; ++step) {  // eighth notes
            const double at = bar * 4 + step * 0.5;
            // Each bar and step has its own seed, fixed so that every run gives the same sound.
            // Over 8 bars these are 1000 to 1063, and the added 500 keeps the hi-hat's seeds clear
            // of the snare's.
            const auto seed = static_cast<std::uint64_t>(1000 + bar * 8 + step);
            if (step % 4 == 0 || (busy && step % 2 == 0)) loop.Add(Kick(), at, busy ? 0.9 : 0.7);
            if (step == 2 || step == 6) loop.Add(Snare(seed), at, busy ? 0.35 : 0.22);
            loop.Add(HiHat(seed + 500, step % 2 == 1 && busy ? 0.12 : 0.05), at,
                     step % 2 == 1 ? 0.16 : 0.1);
        }
    }
}

}  // namespace

Samples MenuMusic() {
    constexpr int kBars = 4;
    Loop loop(96, kBars);
    const Chord chords[kBars] = {
        {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
    const int melody[kBars][4] = {
        {76, 79, 76, 74}, {72, 76, 72, 71}, {69, 72, 77, 76}, {74, 71, 74, 79}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[bar];
        const double start = bar * 4.0;
        // Each pad outlasts its bar by 0.6 s, so neighbouring chords overlap; the last one runs on
        // into the first bar.
        for (int tone : c.tones)
            loop.Add(Pad(NoteFrequency(tone), 4 * loop.beat + 0.6), start, 0.35);
        for (int beat = 0; beat < 4; ++beat) {
            for (int tone : c.tones)
                loop.Add(Pluck(NoteFrequency(tone + 12), 0.9, 0.7), start + beat + 0.5, 0.13);
            loop.Add(Bell(NoteFrequency(melody[bar][beat]), 1.2), start + beat, 0.2);
        }
        loop.Add(Bass(NoteFrequency(c.root), 1.4), start, 0.55);
        loop.Add(Bass(NoteFrequency(c.root), 0.9), start + 2, 0.45);
        // The octave on the last half beat leads into the next bar's root.
        loop.Add(Bass(NoteFrequency(c.root + 12), 0.4), start + 3.5, 0.35);
    }
    Drums(loop, kBars, false);
    Normalize(loop.out, 0.7);
    return loop.out;
}

Samples GameMusic() {
    constexpr int kBars = 8;
    Loop loop(120, kBars);
    const Chord chords[4] = {
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    const int hook[8] = {76, 0, 72, 74, 76, 79, 0, 76};
    for (int bar = 0; bar < kBars; ++bar) {
        // Four chords over eight bars, so the progression plays twice.
        const Chord& c = chords[bar % 4];
        const double start = bar * 4.0;
        for (int step = 0; step < 16; ++step) {  // sixteenth-note arpeggio up and down
            const int order[4] = {0, 1, 2, 1};
            // Beats two and four move up an octave (12 semitones): the first bar runs 57, 60, 64,
            // 60, then 69, 72, 76, 72.
            const int tone = c.tones[order[step % 4]] + (step / 4 % 2 == 1 ? 12 : 0);
            loop.Add(Pluck(NoteFrequency(tone), 0.35, 1.2), start + step * 0.25, 0.16);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = c.root + (eighth % 2 == 1 ? 12 : 0);
            loop.Add(Bass(NoteFrequency(note), 0.3), start + eighth * 0.5, 0.5);
        }
        if (bar >= 4) {  // the hook enters in the second half
            for (int i = 0; i < 8; ++i) {
                // Zero is a rest. In every other bar the hook sounds two semitones higher, so 76
                // becomes 78.
                if (hook[i] != 0)
                    loop.Add(Bell(NoteFrequency(hook[i] + (bar % 2) * 2), 0.8), start + i * 0.5,
                             0.22);
            }
        }
        for (int tone : c.tones)
            loop.Add(Pad(NoteFrequency(tone), 4 * loop.beat + 0.5), start, 0.18);
    }
    Drums(loop, kBars, true);
    Normalize(loop.out, 0.7);
    return loop.out;
}

}  // namespace assetgen
