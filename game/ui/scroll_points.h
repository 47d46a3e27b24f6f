#pragma once
// A row of page dots drawn in the immediate-mode pass at depth 7, centred on the transform's
// position (screen fractions), `Space` apart; each dot is the transform's local scale x, y in
// fractions. The dot at CurrentPoint (from 0 at the left) shows SelectedPointImage.
#include "engine/core/component.h"
#include "engine/render/texture.h"

class ScrollPoints : public eng::Component {
public:
    static constexpr int kDepth = 7;

    eng::TexturePtr NormalPointImage;
    eng::TexturePtr SelectedPointImage;
    float Space = 0.1f;
    int Count = 4;
    int CurrentPoint = 0;

    void onGUI() override;
};
