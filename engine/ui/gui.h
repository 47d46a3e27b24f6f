#pragma once
// Immediate-mode drawing, for onGUI hooks: what is drawn shows for this frame only, over the
// canvases. Coordinates are screen pixels from the top-left corner, y down. Calls outside the
// immediate-mode pass (or with no UI module) are ignored with one log line.
//
//   void onGUI() override {
//       eng::gui::setColor({1, 0, 0, 1});
//       eng::gui::label({10, 10, 200, 40}, "Hello");
//       eng::gui::setColor({1, 1, 1, 1});
//   }
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace eng {

class Font;
class Texture;

namespace gui {

// The tint of what follows; opaque white at the start of each pass.
void setColor(const Color& c);
Color color();
// Drawings of a lower depth cover those of a higher one; equal depths keep call order. 0 at
// the start of each pass.
void setDepth(int depth);
int depth();
// Label text style; reset at the start of each pass to the default font, upper-left
// alignment and a size of 1/24 of the screen height (fontSize 0).
void setFont(const Font* font);
void setFontSize(float pixels);
void setAlignment(TextAnchor alignment);

int screenWidth();
int screenHeight();

// Text placed in `rect` by the alignment, wrapped at its width.
void label(const Rect& rect, std::string_view text);
// The whole texture stretched over `rect`.
void texture(const Rect& rect, const Texture* texture);
inline void texture(const Rect& rect, const TexturePtr& t) { texture(rect, t.get()); }
// Part of the texture, `uv` in texture fractions with v up, so (0, 0, 1, 0.5) is its lower half.
void textureWithTexCoords(const Rect& rect, const Texture* texture, const Rect& uv);
inline void textureWithTexCoords(const Rect& rect, const TexturePtr& t, const Rect& uv) {
    textureWithTexCoords(rect, t.get(), uv);
}
// A rectangle of the current tint.
void fill(const Rect& rect);

} // namespace gui
} // namespace eng
