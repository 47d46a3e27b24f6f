#pragma once
// Procedural textures, so the game ships no image files. Sizes are clamped to [1, 4096].
#include <cstdint>
#include <memory>

#include "engine/render/texture.h"

namespace eng {

std::shared_ptr<const Texture> makeSolidTexture(const Color& c, int size = 1);
// `cells` squares per side, alternating a and b, a at the lower left.
std::shared_ptr<const Texture> makeChecker(int width, int height, int cells, const Color& a, const Color& b);
// `count` stripes of colour `stripe` on `background`, each `stripeWidth` (0..1) of its period;
// vertical stripes vary along u (x), horizontal ones along v (y).
std::shared_ptr<const Texture> makeStripes(int width, int height, int count, float stripeWidth, const Color& stripe,
                                           const Color& background, bool vertical = true);
// Smooth value noise between a and b, tileable, `scale` lattice cells per side.
std::shared_ptr<const Texture> makeNoise(int width, int height, int scale, std::uint32_t seed, const Color& a,
                                         const Color& b);
// Linear blend from `bottom` (v = 0) to `top` (v = 1).
std::shared_ptr<const Texture> makeGradient(int width, int height, const Color& bottom, const Color& top);
// A soft round spot: `inner` at the centre fading to `outer` at the edge; falloff > 1 is tighter.
std::shared_ptr<const Texture> makeRadialGlow(int size, const Color& inner, const Color& outer, float falloff = 2.0f);

} // namespace eng
