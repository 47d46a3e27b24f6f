/*
 * Scales the widget's canvas-unit settings to pixels and draws the optional plate before the text,
 * so the plate lies behind. Empty text draws neither.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/font.h"
#include "engine/ui/ui.h"

namespace eng {

void Text::draw(UI& ui, const Rect& screen, float alpha, float scale) const {
    if (text.empty()) return;
    Color c = color;
    c.a *= alpha;
    if (backing.a > 0.0f) {
        // The lines' own extent, placed as the text is, padded; clipped to the box's width.
        const Font& face = font ? *font : defaultFont();
        const float size = static_cast<float>(fontSize) * scale;
        const Vec2 extent = face.measure(text, size);
        const float pad = backingPadding * scale;
        const float w = std::min(extent.x + 2.0f * pad, screen.width + 2.0f * pad);
        const float h = extent.y + pad;
        // Anchors count three to a row: value 5 gives column 2, row 1.
        const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
        // Column 0, 1 or 2 takes none, half or all of the spare width.
        const float x = screen.x - pad + (screen.width + 2.0f * pad - w) * 0.5f * static_cast<float>(column);
        // Vertical padding is half a pad above and below, matching h.
        const float y = screen.y - pad * 0.5f + (screen.height + pad - h) * 0.5f * static_cast<float>(row);
        Color plate = backing;
        plate.a *= alpha;
        ui.drawFill(Rect{x, y, w, h}, plate);
    }
    ui.drawText(font, static_cast<float>(fontSize) * scale, screen, alignment, c, text, 0.0f, false, &gameObject());
}

} // namespace eng
