#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A mono sound held in memory. Clips are shared and never change once built, so sources and
// backends pass them around as std::shared_ptr<const AudioClip>.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples; // mono, nominally in [-1, 1]

    // Seconds at pitch 1.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
    // Something a backend can play: samples at a positive rate.
    bool playable() const { return sampleRate > 0 && !samples.empty(); }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace eng
