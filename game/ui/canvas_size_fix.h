#pragma once
// Sizes a screen root to a fixed height of 1400 units at the screen's aspect ratio, so layouts
// made for that height fit any phone.
#include "engine/core/component.h"

class CanvasSizeFix : public eng::Component {
public:
    static constexpr float kHeight = 1400.0f;
    void awake() override;
};
