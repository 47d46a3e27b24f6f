#pragma once
// Where the ghost is when the camera does not show it: the best run's bike rides the same tube at
// the same pace but anywhere round it, and a narrow (portrait) view soon loses it. While it is
// out of view, a chip at the screen's edge, on the line from the centre toward it, points its
// way and says how far this run is behind (or ahead of) the best run's score. In view, or with
// no ghost riding, the chip is hidden.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/data/data_fwd.h"

namespace eng {
class Image;
class RectTransform;
class Text;
struct Sprite;
} // namespace eng

namespace Quarnel::Skyvane::UI {

class GhostMarker : public eng::Component {
public:
    // The edge the chip sits on, which is the way its arrow points.
    enum class Side { Left, Right, Top, Bottom, Count };
    // Canvas units kept clear at the top for the in-run screen's keys, score and gold.
    static constexpr float kTopClear = 180.0f;
    static constexpr float kEdgeGap = 12.0f;

    eng::RectTransform* Chip = nullptr;
    eng::Image* Arrow = nullptr;
    eng::Text* Gap = nullptr;
    // One per side, in Side's order.
    std::array<const eng::Sprite*, 4> Arrows{};
    DataAssets::DataStorage* m_DataStorage = nullptr;

    void lateUpdate() override;

    // The side last pointed to, and whether the chip is up (for tests and the trace).
    Side side() const { return side_; }
    bool shown() const;

private:
    void hide();

    Side side_ = Side::Right;
    std::string text_;
};

// Where the chip goes for a ghost seen at `p` (screen pixels, top left, y down; `inFront`: ahead
// of the camera) on a `screen`-sized view: the point on the box `lo`..`hi` that the line from the
// centre toward the ghost meets, and the side it is on. False when the ghost is in view.
bool edgePlace(eng::Vec2 p, bool inFront, eng::Vec2 screen, eng::Vec2 lo, eng::Vec2 hi, eng::Vec2& at,
               GhostMarker::Side& side);

} // namespace Quarnel::Skyvane::UI
