#include "content/glyphs.h"

#include <iterator>

namespace Quarnel::Skyvane::Content {

namespace {
// Made at build time by scripts/glyph-set.
// Made at build time by scripts/glyph-set; the 0 ends it (and keeps an empty set well-formed).
constexpr std::uint16_t kRanges[] = {
#include "glyph_ranges.inc"
    0};
} // namespace

std::span<const std::uint16_t> textGlyphRanges() { return std::span(kRanges).first(std::size(kRanges) - 1); }

} // namespace Quarnel::Skyvane::Content
