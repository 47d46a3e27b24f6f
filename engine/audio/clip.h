#pragma once
// A sound held in memory, shared read-only.
#include <cstddef>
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
    // A clip made for a backend that plays nothing has its length and no samples
    // (synth::MeasureOnly): this many frames, where `samples` is empty.
    std::size_t measuredFrames = 0;

    std::size_t frames() const { return samples.empty() ? measuredFrames : samples.size(); }
    // Seconds at pitch 1.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
    // Something a backend can play: frames at a positive rate. A backend that sounds them also
    // needs hasSamples().
    bool playable() const { return sampleRate > 0 && frames() > 0; }
    bool hasSamples() const { return !samples.empty(); }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace eng
