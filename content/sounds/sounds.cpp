// Every sound of the game, put together from the synthesiser's building blocks at start-up.
#include <array>

#include "content/library.h"
#include "engine/audio/synth.h"

namespace Quarnel::Skyvane::Content {

namespace {

namespace synth = eng::synth;
using synth::Samples;
using synth::Wave;

// The engine: a low sawtooth with a piston throb; whole periods fit the loop, so it repeats
// without a seam.
eng::ClipPtr engineHum() {
    Samples s = synth::tone(Wave::Saw, 55.0f, 2.0f);
    synth::mixInto(s, synth::tone(Wave::Square, 110.0f, 2.0f), 0.0f, 0.35f);
    Samples grit = synth::noise(2.0f, 11u);
    synth::lowPass(grit, 300.0f);
    synth::mixInto(s, grit, 0.0f, 0.5f);
    synth::lowPass(s, 600.0f);
    synth::tremolo(s, 25.0f, 0.35f);
    synth::crossfadeLoop(s, 0.08f);
    synth::normalize(s, 0.6f);
    return synth::makeClip("EngineHum", std::move(s));
}

// Wheels on rails: a deep rumble with a clack every three quarters of a second.
eng::ClipPtr trainRumble() {
    Samples s = synth::noise(3.0f, 23u);
    synth::lowPass(s, 140.0f);
    synth::mixInto(s, synth::tone(Wave::Saw, 40.0f, 3.0f), 0.0f, 0.3f);
    for (int i = 0; i < 4; ++i) {
        Samples clack = synth::noise(0.06f, 31u + static_cast<unsigned>(i));
        synth::lowPass(clack, 1800.0f);
        synth::applyEnvelope(clack, {.attack = 0.002f, .decay = 0.03f, .sustain = 0.2f, .release = 0.02f});
        synth::mixInto(s, clack, 0.1f + 0.75f * static_cast<float>(i), 0.9f);
    }
    synth::crossfadeLoop(s, 0.1f);
    synth::normalize(s, 0.8f);
    return synth::makeClip("TrainRumble", std::move(s));
}

// Heavy doors grinding apart, ending on a clunk.
eng::ClipPtr gateSlide() {
    Samples s = synth::noise(1.2f, 41u);
    synth::lowPass(s, 700.0f);
    synth::mixInto(s, synth::tone(Wave::Saw, 180.0f, 90.0f, 1.2f), 0.0f, 0.25f);
    synth::tremolo(s, 14.0f, 0.4f);
    synth::applyEnvelope(s, {.attack = 0.05f, .decay = 0.3f, .sustain = 0.7f, .release = 0.25f});
    Samples clunk = synth::tone(Wave::Sine, 90.0f, 45.0f, 0.25f);
    synth::applyEnvelope(clunk, {.attack = 0.002f, .decay = 0.1f, .sustain = 0.3f, .release = 0.12f});
    synth::mixInto(s, clunk, 0.95f, 1.0f);
    synth::normalize(s, 0.8f);
    return synth::makeClip("GateSlide", std::move(s));
}

// Two quick bell notes; the bike raises their pitch as a run of gold goes on.
eng::ClipPtr pickupChime() {
    Samples s;
    const std::array<int, 2> notes{88, 95};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Samples n = synth::tone(Wave::Sine, synth::noteHz(notes[i]), 0.22f);
        synth::mixInto(n, synth::tone(Wave::Triangle, 2.0f * synth::noteHz(notes[i]), 0.22f), 0.0f, 0.25f);
        synth::applyEnvelope(n, {.attack = 0.003f, .decay = 0.12f, .sustain = 0.25f, .release = 0.09f});
        synth::mixInto(s, n, 0.07f * static_cast<float>(i));
    }
    synth::normalize(s, 0.7f);
    return synth::makeClip("PickupChime", std::move(s));
}

// The starter cranks, then the engine catches and revs once.
eng::ClipPtr bikeStart() {
    Samples s;
    for (int i = 0; i < 3; ++i) {
        Samples crank = synth::tone(Wave::Square, 32.0f, 0.12f);
        synth::lowPass(crank, 400.0f);
        synth::applyEnvelope(crank, {.attack = 0.005f, .decay = 0.05f, .sustain = 0.5f, .release = 0.04f});
        synth::mixInto(s, crank, 0.15f * static_cast<float>(i), 0.7f);
    }
    Samples rev = synth::concat({synth::tone(Wave::Saw, 60.0f, 170.0f, 0.45f), synth::tone(Wave::Saw, 170.0f, 85.0f, 0.6f)});
    synth::lowPass(rev, 900.0f);
    synth::tremolo(rev, 30.0f, 0.3f);
    synth::applyEnvelope(rev, {.attack = 0.02f, .decay = 0.4f, .sustain = 0.6f, .release = 0.3f});
    synth::mixInto(s, rev, 0.45f);
    synth::normalize(s, 0.8f);
    return synth::makeClip("BikeStart1", std::move(s));
}

// A two-tone train horn, played as the trains are placed.
eng::ClipPtr trainHorn() {
    Samples s = synth::tone(Wave::Saw, 311.0f, 1.4f);
    synth::mixInto(s, synth::tone(Wave::Saw, 370.0f, 1.4f), 0.0f, 0.8f);
    synth::mixInto(s, synth::tone(Wave::Saw, 155.5f, 1.4f), 0.0f, 0.5f);
    synth::lowPass(s, 1400.0f);
    synth::tremolo(s, 5.0f, 0.1f);
    synth::applyEnvelope(s, {.attack = 0.06f, .decay = 0.2f, .sustain = 0.8f, .release = 0.35f});
    synth::normalize(s, 0.75f);
    return synth::makeClip("Train3", std::move(s));
}

// The menu buttons: a short falling blip.
eng::ClipPtr button() {
    Samples s = synth::tone(Wave::Square, 880.0f, 660.0f, 0.11f);
    synth::lowPass(s, 3000.0f);
    synth::applyEnvelope(s, {.attack = 0.002f, .decay = 0.05f, .sustain = 0.4f, .release = 0.04f});
    synth::normalize(s, 0.5f);
    return synth::makeClip("Button1", std::move(s));
}

// A dry tick for the lighter controls.
eng::ClipPtr click() {
    Samples s = synth::noise(0.04f, 53u);
    synth::highPass(s, 2500.0f);
    synth::mixInto(s, synth::tone(Wave::Sine, 1500.0f, 0.04f), 0.0f, 0.6f);
    synth::applyEnvelope(s, {.attack = 0.001f, .decay = 0.015f, .sustain = 0.2f, .release = 0.02f});
    synth::normalize(s, 0.5f);
    return synth::makeClip("Click", std::move(s));
}

// A bright coin ping for rewards.
eng::ClipPtr pick() {
    Samples s = synth::concat({synth::tone(Wave::Square, synth::noteHz(83), 0.06f),
                               synth::tone(Wave::Square, synth::noteHz(88), 0.2f)});
    synth::lowPass(s, 5000.0f);
    synth::applyEnvelope(s, {.attack = 0.002f, .decay = 0.1f, .sustain = 0.35f, .release = 0.1f});
    synth::normalize(s, 0.5f);
    return synth::makeClip("Pick1", std::move(s));
}

// A crunch with a low thump.
eng::ClipPtr impact() {
    Samples s = synth::noise(0.5f, 67u);
    synth::lowPass(s, 1200.0f);
    synth::applyEnvelope(s, {.attack = 0.001f, .decay = 0.15f, .sustain = 0.15f, .release = 0.3f});
    Samples thump = synth::tone(Wave::Sine, 110.0f, 40.0f, 0.35f);
    synth::applyEnvelope(thump, {.attack = 0.002f, .decay = 0.15f, .sustain = 0.3f, .release = 0.15f});
    synth::mixInto(s, thump, 0.0f, 1.2f);
    synth::normalize(s, 0.85f);
    return synth::makeClip("BikeImpact1", std::move(s));
}

} // namespace

Sounds buildSounds() {
    Sounds s;
    s.engineHum = engineHum();
    s.trainRumble = trainRumble();
    s.gateSlide = gateSlide();
    s.pickupChime = pickupChime();
    s.bikeStart = bikeStart();
    s.trainHorn = trainHorn();
    s.button = button();
    s.click = click();
    s.pick = pick();
    s.impact = impact();
    s.music = makeMusicLoop();
    return s;
}

std::vector<eng::ClipPtr> Sounds::gallery() const { return {bikeStart, trainHorn, button, click, pick, impact, music}; }

} // namespace Quarnel::Skyvane::Content
