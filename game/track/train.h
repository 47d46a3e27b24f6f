#pragma once
// Trains.
#include "engine/core/component.h"

namespace eng {
class AudioSource;
}

// A train: it comes at the bike faster than the road, and its sound swells as it passes.
// The object also carries the audio source that plays the train's sound.
class Train : public eng::Component {
public:
    void start() override;
    void update() override;

private:
    eng::AudioSource* source_ = nullptr; // on this object, so it lives as long as the train
    bool warned_ = false;
};
