#pragma once
// Sprites: the parts of textures that image widgets draw.
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace eng {

// A picture for image widgets: part of a texture. `uv` is in texture fractions, v up, so
// (0, 0, 1, 1) is the whole texture drawn upright.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace eng
