/*
 * Makes musical and percussive voices as sample buffers, and offers the tools to place, filter,
 * fade and level them. The tonal voices run through Render, which calls a function of time once
 * per sample; the noise voices start from NoiseBurst and are then filtered. Callers add voices to
 * a larger buffer with MixAt, which does not limit the sum, so a levelling step belongs at the
 * end. The processing functions change their buffer in place.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/random.h"

namespace assetgen::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Renders `seconds` of f(t) into a buffer.
template <typename F>
Samples Render(double seconds, F f) {
    // `f` is called once per sample in rising order from t = 0. Voices that carry a phase,
    // partials or a random generator from one call to the next depend on this.
    Samples out(SampleCount(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(f(i / kRate));
    return out;
}

// A decaying sine computed by rotation: much cheaper than sin and exp per sample, and
// exact enough over the few seconds a voice lasts.
class Partial {
public:
    // Turns the frequency into one sample's rotation and the decay into one sample's factor: at
    // 2.2 per second the amplitude is about 0.11 of its start after one second.
    Partial(double frequency, double amplitude, double decayPerSecond)
        : cosStep_(std::cos(kTwoPi * frequency / kRate)),
          sinStep_(std::sin(kTwoPi * frequency / kRate)),
          damp_(std::exp(-decayPerSecond / kRate)),
          amplitude_(amplitude) {}
    double Next() {
        // Read before rotating, so the first value is 0 and the voice starts without a jump.
        const double value = im_ * amplitude_;
        const double re = re_ * cosStep_ - im_ * sinStep_;
        im_ = im_ * cosStep_ + re_ * sinStep_;
        // Stored last, because the line above still needs the old `re_`.
        re_ = re;
        amplitude_ *= damp_;
        return value;
    }

private:
    double cosStep_, sinStep_, damp_, amplitude_;
    double re_ = 1, im_ = 0;
};

double Attack(double t, double attack) {
    // A zero attack means full level at once and avoids dividing by zero.
    return attack <= 0 ? 1 : std::min(1.0, t / attack);
}

// Ends every voice exactly at zero.
double Tail(double t, double seconds) {
    const double left = seconds - t;
    return std::clamp(left / 0.01, 0.0, 1.0);
}

}  // namespace

std::size_t SampleCount(double seconds) {
    // Rounds to the nearest sample. Negative lengths count as 0, as they would become huge when
    // made unsigned.
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate));
}

double NoteFrequency(int midiNote) {
    // Note 69 is 440 Hz and twelve steps double it: 81 gives 880 Hz, 60 about 261.6 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void MixAt(Samples& into, const Samples& voice, double seconds, double gain, bool wrap) {
    // An empty target would make the modulo below divide by zero.
    if (into.empty()) return;
    const auto start = static_cast<std::ptrdiff_t>(std::llround(seconds * kRate));
    const auto size = static_cast<std::ptrdiff_t>(into.size());
    for (std::size_t i = 0; i < voice.size(); ++i) {
        std::ptrdiff_t at = start + static_cast<std::ptrdiff_t>(i);
        if (wrap) {
            at %= size;
            // In C++ the remainder keeps the sign, so with 1000 samples position -3 stays -3 and
            // becomes 997 here, while 1005 becomes 5.
            if (at < 0) at += size;
        } else if (at < 0 || at >= size) {
            continue;
        }
        into[static_cast<std::size_t>(at)] += static_cast<float>(voice[i] * gain);
    }
}

void Normalize(Samples& samples, double peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // Silence stays as it is, as no gain could bring it to the peak.
    if (loudest <= 0) return;
    const auto k = static_cast<float>(peak / loudest);
    for (float& s : samples)
        s *= k;
}

// Root mean square of the loudest window. A running sum adds the entering sample's square and
// drops the leaving one's, so the cost does not grow with the window. A sound shorter than the
// window is measured over its own length.
double ShortTermLoudness(const Samples& samples) {
    if (samples.empty()) return 0;
    const std::size_t window = std::min(samples.size(), SampleCount(kLoudnessWindowSeconds));
    double sum = 0;
    for (std::size_t i = 0; i < window; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    double loudest = sum;
    for (std::size_t i = window; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i] -
               static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
}

void NormalizeLoudness(Samples& samples, double loudness, double maxPeak) {
    const double now = ShortTermLoudness(samples);
    if (now <= 0) return;
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // The smaller gain wins. With loudness 0.1, peak 0.6, target 0.22 and ceiling 0.9 the gains
    // are 2.2 and 1.5, so the result stops at loudness 0.15.
    const double k = std::min(loudness / now, maxPeak / loudest);
    for (float& s : samples)
        s = static_cast<float>(s * k);
}

void Fade(Samples& samples, double inSeconds, double outSeconds) {
    // Both fades are cut to the buffer's length; in a short sound they overlap and their gains
    // multiply. The first and last samples become exactly 0.
    const std::size_t in = std::min(samples.size(), SampleCount(inSeconds));
    const std::size_t out = std::min(samples.size(), SampleCount(outSeconds));
    for (std::size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void LowPass(Samples& samples, double cutoffHz) {
    // The share of the distance to the input that the output covers in one sample; a lower cutoff
    // gives a smaller share and a smoother result.
    const double a = 1 - std::exp(-kTwoPi * cutoffHz / kRate);
    double state = 0;
    for (float& s : samples) {
        state += a * (s - state);
        s = static_cast<float>(state);
    }
}

void HighPass(Samples& samples, double cutoffHz) {
    const double a = 1 - std::exp(-kTwoPi * cutoffHz / kRate);
    double low = 0;
    for (float& s : samples) {
        low += a * (s - low);
        // What the low-pass follower has not caught up with is the high part.
        s = static_cast<float>(s - low);
    }
}

// Harmonics weaken and die faster as they rise: the second starts at 0.36 of the first. Lower
// `brightness` speeds up the decay of the upper ones; it must not be zero.
Samples Pluck(double frequency, double seconds, double brightness) {
    std::vector<Partial> partials;
    for (int h = 1; h <= 6; ++h) {
        // Above half the sample rate a partial would fold back as a false lower tone.
        if (frequency * h > kRate / 2) break;
        partials.emplace_back(frequency * h, 1 / (h * h * 0.6 + 0.4),
                              2.5 + h * h * 0.9 / brightness);
    }
    return Render(seconds, [=](double t) mutable {
        double v = 0;
        for (Partial& p : partials)
            v += p.Next();
        return v * Attack(t, 0.004) * Tail(t, seconds) * 0.6;
    });
}

Samples Bell(double frequency, double seconds) {
    // Frequency ratio, amplitude and decay per second. The ratios are not whole numbers, which
    // gives the metallic ring.
    constexpr double kPartials[4][3] = {
        {1.0, 1.0, 2.2}, {2.76, 0.5, 4.0}, {5.4, 0.3, 7.0}, {8.93, 0.15, 11.0}};
    std::vector<Partial> partials;
    for (const auto& p : kPartials) {
        if (frequency * p[0] < kRate / 2) partials.emplace_back(frequency * p[0], p[1], p[2]);
    }
    return Render(seconds, [=](double t) mutable {
        double v = 0;
        for (Partial& p : partials)
            v += p.Next();
        return v * Attack(t, 0.002) * Tail(t, seconds) * 0.5;
    });
}

Samples Brass(double frequency, double seconds) {
    Samples out = Render(seconds, [=](double t) {
        const double vibrato = 1 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t * 3);
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(kTwoPi * frequency * vibrato * h * t) / h;
        // Rises in 40 ms, then settles from full level towards 0.75; the last 120 ms are the
        // release.
        const double env = Attack(t, 0.04) * (0.75 + 0.25 * std::exp(-t * 6));
        const double release = std::clamp((seconds - t) / 0.12, 0.0, 1.0);
        return v * env * release * 0.4;
    });
    LowPass(out, 3200);
    return out;
}

Samples SoftSquare(double frequency, double endFrequency, double seconds) {
    double phase = 0;
    return Render(seconds, [=](double t) mutable {
        const double f = frequency + (endFrequency - frequency) * (t / seconds);
        // The pitch glides, so cycles are summed; odd harmonics up to the seventh at 1/h give a
        // rounded square wave.
        phase += f / kRate;
        double v = 0;
        for (int h = 1; h <= 7; h += 2)
            v += std::sin(kTwoPi * h * phase) / h;
        const double release = std::clamp((seconds - t) / 0.15, 0.0, 1.0);
        return v * Attack(t, 0.02) * release * 0.5;
    });
}

Samples Pad(double frequency, double seconds) {
    std::vector<Partial> partials;
    // Three slightly mistuned copies beat slowly against each other; at 440 Hz they lie at about
    // 438.7, 440 and 441.8. A decay of 0 keeps them sustained.
    for (double detune : {0.997, 1.0, 1.004}) {
        for (int h = 1; h <= 5; ++h)
            partials.emplace_back(frequency * detune * h, 1 / (h * 1.5), 0);
    }
    Samples out = Render(seconds, [=](double t) mutable {
        double v = 0;
        for (Partial& p : partials)
            v += p.Next();
        // Scales with the length: a 4 s pad rises for 1 s, holds for 1.6 s and falls for 1.4 s.
        const double env =
            Attack(t, seconds * 0.25) * std::clamp((seconds - t) / (seconds * 0.35), 0.0, 1.0);
        return v * env * 0.2;
    });
    LowPass(out, 1800);
    return out;
}

Samples Bass(double frequency, double seconds) {
    return Render(seconds, [=](double t) {
        const double v = std::sin(kTwoPi * frequency * t) +
                         0.35 * std::sin(kTwoPi * frequency * 2 * t) +
                         0.12 * std::sin(kTwoPi * frequency * 3 * t);
        return v * Attack(t, 0.005) * std::exp(-t * 3.5) * Tail(t, seconds) * 0.6;
    });
}

Samples Kick(double seconds) {
    double phase = 0;
    return Render(seconds, [=](double t) mutable {
        // Drops from 158 Hz towards 48 Hz, which gives the beat its punch.
        const double f = 48 + 110 * std::exp(-t * 28);
        phase += f / kRate;
        return std::sin(kTwoPi * phase) * std::exp(-t * 9) * Tail(t, seconds);
    });
}

Samples Snare(std::uint64_t seed, double seconds) {
    Samples noise = NoiseBurst(seed, seconds, 0.05);
    HighPass(noise, 900);
    // Made with the same length as the noise, because the loop below reads one body sample for
    // each noise sample.
    const Samples body = Render(seconds, [=](double t) {
        return std::sin(kTwoPi * 190 * t) * std::exp(-t * 30) * 0.6 * Tail(t, seconds);
    });
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = noise[i] * 0.8f + body[i];
    return noise;
}

Samples HiHat(std::uint64_t seed, double seconds) {
    // Decaying over a third of the length leaves about 5 % at the end, so the closing taper is
    // hardly heard.
    Samples noise = NoiseBurst(seed, seconds, seconds / 3);
    HighPass(noise, 6000);
    HighPass(noise, 6000);
    return noise;
}

// `decay` is the time in seconds to fall to 37 %, not a rate as in Partial, and must not be zero.
// The generator is captured by reference, which holds because Render finishes before it goes out
// of scope.
Samples NoiseBurst(std::uint64_t seed, double seconds, double decay) {
    platform::Random random(seed);
    return Render(seconds, [&](double t) {
        return (random.NextDouble() * 2 - 1) * std::exp(-t / decay) * Tail(t, seconds);
    });
}

}  // namespace assetgen::synth
