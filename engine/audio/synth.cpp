/*
 * Generators build mono float buffers, in-place steps shape or combine them, and makeClip moves
 * the result into a shared clip. Sample counts derived from seconds come from sampleCount, so
 * generators, mixing and loop fades round alike. Rejected arguments log a warning; a generator
 * then returns an empty buffer and an in-place step leaves its buffer alone. The thread's
 * measuring flag, held by MeasureOnly, skips synthesis and filtering but not resizing, so clip
 * lengths come out the same.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace eng::synth {

namespace {

thread_local bool measuring = false;

bool validRate(int sampleRate, const char* what) {
    if (sampleRate > 0) return true;
    logWarning(std::string("synth::") + what + ": sample rate " + std::to_string(sampleRate) + " is not positive");
    return false;
}

// The isfinite test also turns away NaN and infinity; zero passes, so callers must cope with 0 Hz.
bool validFrequency(float hz, const char* what) {
    if (std::isfinite(hz) && hz >= 0.0f) return true;
    logWarning(std::string("synth::") + what + ": frequency " + std::to_string(hz) + " is not usable");
    return false;
}

bool validSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return true;
    logWarning(std::string("synth::") + what + ": duration " + std::to_string(seconds) + " s is not usable");
    return false;
}

// One cycle of each wave at phase p in [0, 1), peak 1.
float waveAt(Wave wave, double p) {
    switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

// Smoothing factor of a one-pole low-pass at this cutoff.
float onePoleAlpha(float cutoffHz, int sampleRate) {
    // A cutoff of 0 makes rc infinite and the factor 0: lowPass then outputs silence and highPass
    // changes nothing. At 1000 Hz and 44100 samples per second the factor is about 0.125.
    const double rc = 1.0 / (2.0 * std::numbers::pi * cutoffHz);
    const double dt = 1.0 / sampleRate;
    return static_cast<float>(dt / (rc + dt));
}

} // namespace

std::size_t sampleCount(float seconds, int sampleRate) {
    // Written as a negated comparison so that NaN, like zero and negative durations, gives 0
    // samples.
    if (!(seconds > 0.0f) || sampleRate <= 0) return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

Samples silence(float seconds, int sampleRate) {
    if (!validRate(sampleRate, "silence") || !validSeconds(seconds, "silence")) return {};
    return Samples(sampleCount(seconds, sampleRate), 0.0f);
}

Samples tone(Wave wave, float startHz, float endHz, float seconds, int sampleRate) {
    if (!validRate(sampleRate, "tone") || !validSeconds(seconds, "tone") || !validFrequency(startHz, "tone") ||
        !validFrequency(endHz, "tone")) {
        return {};
    }
    const std::size_t n = sampleCount(seconds, sampleRate);
    Samples out(n);
    // The buffer already has its final length, filled with zeros.
    if (measuring) return out;
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = waveAt(wave, phase);
        // Dividing by n - 1 puts endHz exactly on the last sample: five samples get t = 0, 0.25,
        // 0.5, 0.75, 1. A single sample would divide by zero, so it stays at startHz.
        const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        const double hz = startHz + (endHz - startHz) * t;
        // Phase is accumulated step by step, so a changing frequency bends the wave without jumps.
        // Dropping whole cycles keeps it in the range waveAt expects: 0.95 + 0.1 becomes 0.05.
        phase += hz / sampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

Samples tone(Wave wave, float hz, float seconds, int sampleRate) { return tone(wave, hz, hz, seconds, sampleRate); }

Samples noise(float seconds, std::uint32_t seed, int sampleRate) {
    if (!validRate(sampleRate, "noise") || !validSeconds(seconds, "noise")) return {};
    Samples out(sampleCount(seconds, sampleRate));
    if (measuring) return out;
    std::uint32_t x = seed ? seed : 0x9e3779b9u; // xorshift never leaves 0
    for (float& s : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // The division is done in double because a float cannot hold all 32 bits of x.
        s = static_cast<float>(static_cast<double>(x) / 4294967295.0 * 2.0 - 1.0);
    }
    return out;
}

void lowPass(Samples& s, float cutoffHz, int sampleRate) {
    if (!validRate(sampleRate, "lowPass") || !validFrequency(cutoffHz, "lowPass") || s.empty() || measuring) return;
    const float a = onePoleAlpha(cutoffHz, sampleRate);
    float y = 0.0f;
    for (float& x : s) {
        // y moves the fraction a of the way to each input, starting from silence: with a = 0.25, a
        // steady 1 comes out as 0.25, 0.4375 and so on.
        y += a * (x - y);
        x = y;
    }
}

void highPass(Samples& s, float cutoffHz, int sampleRate) {
    if (!validRate(sampleRate, "highPass") || !validFrequency(cutoffHz, "highPass") || s.empty() || measuring) return;
    // What the low-pass takes away.
    const float a = onePoleAlpha(cutoffHz, sampleRate);
    float y = 0.0f;
    for (float& x : s) {
        // y must take in the sample before the next line overwrites it.
        y += a * (x - y);
        x -= y;
    }
}

void applyEnvelope(Samples& s, const Envelope& e, int sampleRate) {
    if (!validRate(sampleRate, "applyEnvelope") || s.empty() || measuring) return;
    const double attack = std::max(0.0f, e.attack);
    const double decay = std::max(0.0f, e.decay);
    const double release = std::max(0.0f, e.release);
    const double sustain = std::clamp(e.sustain, 0.0f, 1.0f);
    const double length = static_cast<double>(s.size()) / sampleRate;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double level = sustain;
        // A zero attack or decay never enters its branch, so neither division can be by zero. With
        // attack 0.1, decay 0.2 and sustain 0.5, the level at 0.2 s is 1 - 0.5 * 0.1 / 0.2 = 0.75.
        if (t < attack) {
            level = t / attack;
        } else if (t < attack + decay) {
            level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        }
        // Time left until the end of the buffer, the sample itself included.
        const double left = length - t;
        // Release multiplies whatever level the earlier phases reached, which lets them overlap in
        // a short buffer. A release of four samples scales the last four by 1, 0.75, 0.5 and 0.25.
        if (release > 0.0 && left < release) level *= left / release;
        s[i] *= static_cast<float>(level);
    }
}

void tremolo(Samples& s, float rateHz, float depth, int sampleRate) {
    if (!validRate(sampleRate, "tremolo") || !validFrequency(rateHz, "tremolo") || measuring) return;
    const double d = std::clamp(depth, 0.0f, 1.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double wobble = 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * rateHz * t); // starts at 1
        s[i] *= static_cast<float>(1.0 - d * (1.0 - wobble));
    }
}

void gain(Samples& s, float factor) {
    for (float& x : s) x *= factor;
}

float peak(const Samples& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

void normalize(Samples& s, float target) {
    if (measuring) return;
    const float p = peak(s);
    // Silence has no peak to divide by and is left as it is.
    if (p > 0.0f) gain(s, target / p);
}

void mixInto(Samples& dst, const Samples& src, float atSeconds, float g, int sampleRate) {
    if (!validRate(sampleRate, "mixInto") || !validSeconds(atSeconds, "mixInto")) return;
    const std::size_t at = sampleCount(atSeconds, sampleRate);
    // Growing comes before the measuring check because it sets the clip's length: 50 samples mixed
    // in at 80 extend a buffer of 100 to 130.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    if (measuring) return;
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * g;
}

void append(Samples& dst, const Samples& src) { dst.insert(dst.end(), src.begin(), src.end()); }

Samples concat(std::initializer_list<Samples> parts) {
    std::size_t n = 0;
    for (const Samples& p : parts) n += p.size();
    Samples out;
    out.reserve(n);
    for (const Samples& p : parts) append(out, p);
    return out;
}

void crossfadeLoop(Samples& s, float fadeSeconds, int sampleRate) {
    if (!validRate(sampleRate, "crossfadeLoop")) return;
    const std::size_t fade = sampleCount(fadeSeconds, sampleRate);
    if (fade == 0) return;
    // Up to half the buffer, head and tail do not overlap, so the loop below reads only tail
    // samples it has not written.
    if (fade * 2 > s.size()) {
        logWarning("synth::crossfadeLoop: fade longer than half the buffer, left as it is");
        return;
    }
    // The tail fades out over the head fading in; the seam then falls where the tail used to
    // begin, which continues the head's last sample.
    const std::size_t tail = s.size() - fade;
    for (std::size_t i = 0; i < fade && !measuring; ++i) {
        // w starts at 0, so the first sample becomes s[tail], the one that followed the new last
        // sample before the cut.
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = s[i] * w + s[tail + i] * (1.0f - w);
    }
    // Runs while measuring too, since the loop is shorter by the fade.
    s.resize(tail);
}

float noteHz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

ClipPtr makeClip(std::string name, Samples samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) logWarning("synth::makeClip: clip '" + name + "' is empty and will not play");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    if (measuring) {
        // Only the length is kept; the samples are freed with the parameter.
        clip->measuredFrames = samples.size();
    } else {
        clip->samples = std::move(samples);
    }
    return clip;
}

// Saves the previous flag so that an inner scope ending leaves an outer one still measuring. The
// flag is per thread, so an instance must be destroyed on the thread that made it.
MeasureOnly::MeasureOnly() : outer_(measuring) { measuring = true; }
MeasureOnly::~MeasureOnly() { measuring = outer_; }

} // namespace eng::synth
