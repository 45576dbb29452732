// A tiny offline synthesiser: voices rendered into mono sample buffers at 44.1 kHz.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen::synth {

using Samples = std::vector<float>;

inline constexpr double kRate = 44100;

std::size_t SampleCount(double seconds);
double NoteFrequency(int midiNote);  // 69 = A4 = 440 Hz

// Adds `voice` into `into` starting at `seconds`, scaled by `gain`. With wrap, what runs past
// the end comes back in at the start, which keeps a loop seamless.
void MixAt(Samples& into, const Samples& voice, double seconds, double gain, bool wrap = false);
// Scales so that the loudest sample has magnitude `peak`.
void Normalize(Samples& samples, double peak);
// How loud a sound is heard: the RMS of its loudest 0.4 s (the whole sound when shorter), the
// short-term loudness a meter shows. Sounds that tell outcomes are matched on it, not on their
// peaks: a sustained tone is far louder than a jingle of the same peak.
double ShortTermLoudness(const Samples& samples);
inline constexpr double kLoudnessWindowSeconds = 0.4;
// Scales to the short-term loudness `loudness`, or less where the peak would pass `maxPeak`.
void NormalizeLoudness(Samples& samples, double loudness, double maxPeak);
// Short linear fades against clicks at the ends of one-shot sounds.
void Fade(Samples& samples, double inSeconds, double outSeconds);

// One-pole filters, in place.
void LowPass(Samples& samples, double cutoffHz);
void HighPass(Samples& samples, double cutoffHz);

// Voices. `seconds` is the whole length; all decay to silence within it.
Samples Pluck(double frequency, double seconds, double brightness = 1.0);   // piano-like
Samples Bell(double frequency, double seconds);                             // inharmonic ring
Samples Brass(double frequency, double seconds);                            // fanfare note
Samples SoftSquare(double frequency, double endFrequency, double seconds);  // gliding tone
Samples Pad(double frequency, double seconds);                              // slow chord tone
Samples Bass(double frequency, double seconds);
Samples Kick(double seconds = 0.35);
Samples Snare(std::uint64_t seed, double seconds = 0.22);
Samples HiHat(std::uint64_t seed, double seconds = 0.06);
// White noise with an exponential decay of the given time constant.
Samples NoiseBurst(std::uint64_t seed, double seconds, double decay);

}  // namespace assetgen::synth
