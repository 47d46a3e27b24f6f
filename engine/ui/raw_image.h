#pragma once
// The widget that draws a texture as it is.
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace eng {

// A texture stretched over the widget's rectangle, tinted by `color`: no sprite, no aspect
// keeping; `uvRect` picks the part shown (texture fractions, v up). Without a texture it draws
// nothing.
class RawImage : public Graphic {
public:
    TexturePtr texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void draw(UI& ui, const Rect& screen, float alpha, float scale) const override;
};

} // namespace eng
