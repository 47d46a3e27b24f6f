#pragma once
// The characters beyond Latin-1 and punctuation that the game's texts and language sheets use,
// with the presentation forms their letters shape into: (first, last) pairs for the font atlas.
#include <cstdint>
#include <span>

namespace Quarnel::Skyvane::Content {

std::span<const std::uint16_t> textGlyphRanges();

} // namespace Quarnel::Skyvane::Content
