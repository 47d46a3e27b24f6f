#pragma once
// An engine with the recording null backend, stepped at 1/60 s, and clips of known length.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/null/null_backend.h"
#include "engine/audio/source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"

class AudioTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    eng::Engine engine;
    eng::NullAudioBackend& sound = eng::addNullAudio(engine);
    eng::Audio& audio = engine.module<eng::Audio>();

    // A quiet clip of `seconds`, at a low rate so long clips stay small.
    static eng::ClipPtr clip(const std::string& name, float seconds, int rate = 1000) {
        return eng::synth::makeClip(name, eng::synth::silence(seconds, rate), rate);
    }
    eng::AudioSource& source(const std::string& objectName, eng::ClipPtr c = nullptr) {
        auto& s = engine.createObject(objectName).addComponent<eng::AudioSource>();
        s.setClip(std::move(c));
        return s;
    }
    // Steps frames until the run time reaches `t` (seconds since the engine started).
    void runUntil(double t) {
        while (engine.time().time + kStep * 0.5 < t) engine.frame(kStep);
    }
    const eng::SilentAudioBackend::Voice* voiceOf(const std::string& clipName) const {
        for (const auto& v : sound.voices()) {
            if (v.clip->name == clipName) return &v;
        }
        return nullptr;
    }
};
