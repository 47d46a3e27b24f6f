#pragma once
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace eng {

// A widget that draws a texture directly (no sprite): `uvRect` of it stretched over the
// rectangle, tinted by `color`. Draws nothing without a texture.
class RawImage : public Graphic {
public:
    TexturePtr texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void draw(UI& ui, const Rect& screen, float alpha, float scale) const override;
};

} // namespace eng
