/*
 * Passes the label to UI::drawText with its size in pixels, without wrapping, naming its object.
 */
#include "engine/ui/text.h"

#include "engine/ui/ui.h"

namespace eng {

void Text::draw(UI& ui, const Rect& screen, float alpha, float scale) const {
    if (text.empty()) return;
    Color c = color;
    c.a *= alpha;
    ui.drawText(font, static_cast<float>(fontSize) * scale, screen, alignment, c, text, 0.0f, false, &gameObject());
}

} // namespace eng
