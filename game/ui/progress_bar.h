#pragma once
// A fill bar drawn in the immediate-mode pass at depth 7. Its transform places it: position x, y
// its centre and local scale x, y its width and height, all in screen fractions. The shown fill
// closes in on `Amount` at a rate of 3 per second; the fill's tint runs from EndColor (empty) to
// StartColor (full), and the fill texture is cut, not squeezed.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

class ProgressBar : public eng::Component {
public:
    static constexpr int kDepth = 7;

    eng::TexturePtr BarBack1;
    eng::TexturePtr Bar1;
    eng::Color StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    eng::Color EndColor{1.0f, 1.0f, 1.0f, 1.0f};
    float Amount = 0.5f;
    float TempAmount = 0.5f;
    bool Vertical = false;

    void start() override;
    void update() override;
    void onGUI() override;
};
