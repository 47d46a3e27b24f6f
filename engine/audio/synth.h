#pragma once
// Building blocks for sounds made in code: the game ships no recorded audio, so its hums, chimes,
// clicks and music are put together from these at start-up. Buffers are mono floats; every
// generator gives peak amplitude 1 and the caller scales, shapes and mixes.
//
//   Samples hum = synth::tone(synth::Wave::Saw, 55.0f, 2.0f);
//   synth::lowPass(hum, 400.0f);
//   synth::crossfadeLoop(hum, 0.1f);
//   ClipPtr clip = synth::makeClip("EngineHum", std::move(hum));
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace eng::synth {

using Samples = std::vector<float>;
constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle };

// Samples in `seconds` at `sampleRate`, rounded to the nearest.
std::size_t sampleCount(float seconds, int sampleRate = kSampleRate);

Samples silence(float seconds, int sampleRate = kSampleRate);
// A tone whose frequency slides linearly from startHz to endHz, phase-continuous.
Samples tone(Wave wave, float startHz, float endHz, float seconds, int sampleRate = kSampleRate);
Samples tone(Wave wave, float hz, float seconds, int sampleRate = kSampleRate);
// Uniform white noise in [-1, 1]; the same seed gives the same noise.
Samples noise(float seconds, std::uint32_t seed = 1, int sampleRate = kSampleRate);

// One-pole filters, in place: lowPass keeps what is below the cutoff (rumble, hiss to whoosh),
// highPass what is above it.
void lowPass(Samples& s, float cutoffHz, int sampleRate = kSampleRate);
void highPass(Samples& s, float cutoffHz, int sampleRate = kSampleRate);

// Attack to full, decay to the sustain level, and a release to silence that ends with the buffer.
// Phases longer than the buffer overlap rather than overflow.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.005f;
};
void applyEnvelope(Samples& s, const Envelope& envelope, int sampleRate = kSampleRate);

// Amplitude wobble: gain swings between 1 - depth and 1 at rateHz.
void tremolo(Samples& s, float rateHz, float depth, int sampleRate = kSampleRate);
void gain(Samples& s, float factor);
// Scales so the loudest sample reaches `peak`; silence stays silent.
void normalize(Samples& s, float peak = 1.0f);
float peak(const Samples& s);

// Adds src × gain into dst from atSeconds on, growing dst as needed.
void mixInto(Samples& dst, const Samples& src, float atSeconds = 0.0f, float gain = 1.0f,
             int sampleRate = kSampleRate);
void append(Samples& dst, const Samples& src);
Samples concat(std::initializer_list<Samples> parts);
// Blends the last fadeSeconds into the first ones and drops them, so the buffer loops without a click.
void crossfadeLoop(Samples& s, float fadeSeconds, int sampleRate = kSampleRate);

// Equal-tempered pitch of a MIDI note number: 69 is A4 at 440 Hz, 60 is middle C.
float noteHz(int midiNote);

// Clips made by this thread while one is alive keep their lengths and lose their samples: every
// building block sizes its buffer as always and skips the arithmetic. For a backend that plays
// nothing (a headless start), where synthesis would be most of the start-up.
class MeasureOnly {
public:
    MeasureOnly();
    ~MeasureOnly();
    MeasureOnly(const MeasureOnly&) = delete;
    MeasureOnly& operator=(const MeasureOnly&) = delete;

private:
    bool outer_;
};

ClipPtr makeClip(std::string name, Samples samples, int sampleRate = kSampleRate);

} // namespace eng::synth
