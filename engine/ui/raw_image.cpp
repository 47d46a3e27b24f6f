/*
 * Draws one tinted, stretched texture, leaving the skipping of invisible colours to drawTexture.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/ui.h"

namespace eng {

void RawImage::draw(UI& ui, const Rect& screen, float alpha, float /*scale*/) const {
    Color c = color;
    c.a *= alpha;
    if (texture) ui.drawTexture(texture.get(), screen, uvRect, c);
}

} // namespace eng
