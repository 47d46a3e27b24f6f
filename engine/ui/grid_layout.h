#pragma once
// Places the children of its object in rows of equal cells, as many columns as fit the object's
// width (at least one), centred, from the top down in child order. It sets each child's anchors
// to the top-left corner and its position; the sizes stay the children's own. Uses the size of
// the last layout, so a change of screen size settles in one frame.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class GridLayout : public Component {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};

    void lateUpdate() override;
};

} // namespace eng
