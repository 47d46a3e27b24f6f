#pragma once
// The base of every widget that draws.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace eng {

class UI;

// A widget that draws itself in its RectTransform's screen rectangle.
class Graphic : public Component {
public:
    static constexpr std::uint32_t kKinds = kKindGraphic;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    // Called by the UI module in draw order; `alpha` is the product of the CanvasGroup alphas
    // above, `scale` converts canvas units to pixels (canvas scale times widget scale).
    virtual void draw(UI& ui, const Rect& screen, float alpha, float scale) const = 0;
};

} // namespace eng
