#pragma once
// The floating score text of a shielded hit.
#include "engine/core/component.h"

// The "+10" that floats up when the shield absorbs a hit: it rides with the camera, glides to a
// point in front of it while shrinking, and is gone after a second.
class ScoreText3D : public eng::Component {
public:
    void start() override;
    void update() override;
};
