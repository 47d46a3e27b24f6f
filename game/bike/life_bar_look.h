#pragma once
// How the bike's life bar looks for the lives left.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Material;
class Transform;
} // namespace eng

class Bike;

// How the bike's life bar reads: its full segments take a colour from the lives left (green,
// amber at half, red on the last one) and the segment of a life just lost flashes and swells
// for a moment before it turns empty. Which segments are full stays the bike's to say; this
// only gives the bike its own full material (so the colour is this bike's alone) and, while a
// segment flashes, draws it with a flash material after the bike's frame hook has run. Empty
// segments are drawn smaller than full ones, so the bar reads without its colours.
class LifeBarLook : public eng::Component {
public:
    eng::Color Healthy{0.25f, 0.95f, 0.40f, 1.0f};
    eng::Color Wounded{1.00f, 0.72f, 0.10f, 1.0f};
    eng::Color Critical{1.00f, 0.22f, 0.16f, 1.0f};
    eng::Color Flash{1.00f, 0.96f, 0.90f, 1.0f};
    float FlashSeconds = 0.45f;

    // The full segments' colour at `life` of `maxLife`.
    eng::Color colourFor(int life, int maxLife) const;
    // The segment flashing now, or -1.
    int flashingSegment() const { return flashTimer_ > 0.0f ? flashSegment_ : -1; }

    void start() override;
    void lateUpdate() override;

private:
    void ShapeSegments(int life);

    Bike* bike_ = nullptr;
    std::shared_ptr<eng::Material> full_;
    std::shared_ptr<eng::Material> flash_;
    int lastLife_ = -1;
    int flashSegment_ = -1;
    float flashTimer_ = 0.0f;
    float segmentScale_ = 0.0f; // the scale the bar gave its segments
};
