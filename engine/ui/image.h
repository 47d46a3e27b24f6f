#pragma once
// The image widget.
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace eng {

// An image widget: its sprite stretched over the rectangle, tinted by `color`; without a
// sprite it is a plain rectangle of `color` (a panel, a full-screen fade).
class Image : public Graphic {
public:
    Sprite sprite;
    // Fit the sprite inside the rectangle keeping its aspect, centred.
    bool preserveAspect = false;

    // Copies the sprite; null clears it.
    void setSprite(const Sprite* s) { sprite = s ? *s : Sprite{}; }

    void draw(UI& ui, const Rect& screen, float alpha, float scale) const override;
};

} // namespace eng
