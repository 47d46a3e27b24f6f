// "Music1": an eight-second chiptune loop in A minor at 120 beats a minute, four bars of
// Am - F - C - G. Every note ends inside its own slot, so the loop joins without a click.
#include <array>

#include "content/library.h"
#include "engine/audio/synth.h"

namespace Quarnel::Skyvane::Content {

namespace {

namespace synth = eng::synth;
using synth::Samples;
using synth::Wave;

constexpr float kBeat = 0.5f;
constexpr float kEighth = kBeat / 2.0f;
constexpr int kBars = 4;
constexpr float kLoop = kBars * 4 * kBeat;

// Roots of the bars and the lead's eighth notes over them (MIDI note numbers).
constexpr std::array<int, kBars> kBassRoots{45, 41, 48, 43};
constexpr std::array<std::array<int, 8>, kBars> kLead{{
    {69, 72, 76, 72, 79, 76, 72, 76},
    {69, 72, 77, 72, 81, 77, 72, 77},
    {67, 72, 76, 72, 79, 76, 74, 72},
    {67, 71, 74, 71, 79, 74, 71, 74},
}};

Samples note(Wave wave, int midi, float seconds, const synth::Envelope& env) {
    Samples s = synth::tone(wave, synth::noteHz(midi), seconds);
    synth::applyEnvelope(s, env);
    return s;
}

Samples kick() {
    Samples s = synth::tone(Wave::Sine, 140.0f, 40.0f, 0.16f);
    synth::applyEnvelope(s, {.attack = 0.001f, .decay = 0.08f, .sustain = 0.4f, .release = 0.07f});
    return s;
}

Samples hat(unsigned seed) {
    Samples s = synth::noise(0.05f, seed);
    synth::highPass(s, 6000.0f);
    synth::applyEnvelope(s, {.attack = 0.001f, .decay = 0.02f, .sustain = 0.2f, .release = 0.025f});
    return s;
}

Samples snare(unsigned seed) {
    Samples s = synth::noise(0.14f, seed);
    synth::highPass(s, 1200.0f);
    synth::mixInto(s, synth::tone(Wave::Triangle, 190.0f, 0.1f), 0.0f, 0.5f);
    synth::applyEnvelope(s, {.attack = 0.001f, .decay = 0.06f, .sustain = 0.3f, .release = 0.07f});
    return s;
}

} // namespace

eng::ClipPtr makeMusicLoop() {
    Samples mix = synth::silence(kLoop);
    const synth::Envelope pluck{.attack = 0.004f, .decay = 0.08f, .sustain = 0.45f, .release = 0.05f};
    const synth::Envelope lead{.attack = 0.006f, .decay = 0.05f, .sustain = 0.6f, .release = 0.06f};
    for (int bar = 0; bar < kBars; ++bar) {
        const float barStart = static_cast<float>(bar) * 4.0f * kBeat;
        const int root = kBassRoots[static_cast<std::size_t>(bar)];
        for (int i = 0; i < 8; ++i) {
            const float t = barStart + kEighth * static_cast<float>(i);
            // Bass: root, root, octave, root...
            const int bassNote = (i % 4 == 2) ? root + 12 : root;
            synth::mixInto(mix, note(Wave::Square, bassNote, kEighth * 0.9f, pluck), t, 0.22f);
            const int leadNote = kLead[static_cast<std::size_t>(bar)][static_cast<std::size_t>(i)];
            Samples l = note(Wave::Triangle, leadNote, kEighth * 0.85f, lead);
            synth::mixInto(l, note(Wave::Square, leadNote, kEighth * 0.85f, lead), 0.0f, 0.25f);
            synth::mixInto(mix, l, t, 0.3f);
            // Drums: kick on the beat, snare on two and four, hats on the off-beats.
            if (i % 2 == 0) synth::mixInto(mix, kick(), t, 0.6f);
            if (i == 2 || i == 6) synth::mixInto(mix, snare(100u + static_cast<unsigned>(bar * 8 + i)), t, 0.3f);
            if (i % 2 == 1) synth::mixInto(mix, hat(200u + static_cast<unsigned>(bar * 8 + i)), t, 0.15f);
        }
    }
    // The last notes end before the loop does; trim anything that rang past it.
    mix.resize(synth::sampleCount(kLoop));
    synth::normalize(mix, 0.8f);
    return synth::makeClip("Music1", std::move(mix));
}

} // namespace Quarnel::Skyvane::Content
