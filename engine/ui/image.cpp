/*
 * Draws a tinted sprite or, lacking a texture, a plain fill, shrinking the rectangle first when
 * the aspect must be kept.
 */
#include "engine/ui/image.h"

#include "engine/ui/ui.h"

namespace eng {

void Image::draw(UI& ui, const Rect& screen, float alpha, float /*scale*/) const {
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0.0f) return;
    const Texture* tex = sprite.texture.get();
    if (!tex) {
        ui.drawFill(screen, c);
        return;
    }
    Rect r = screen;
    if (preserveAspect && tex->height > 0 && sprite.uv.height > 0.0f && r.height > 0.0f) {
        const float aspect = (sprite.uv.width * static_cast<float>(tex->width)) /
                             (sprite.uv.height * static_cast<float>(tex->height));
        // Too wide: cut the width and centre. A 200x100 rectangle with aspect 1 becomes 100 wide
        // and moves right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    ui.drawTexture(tex, r, sprite.uv, c);
}

} // namespace eng
