#pragma once
// A font declaration: the faces of one font, a line each, naming the TrueType file, the script it
// draws and the code points it covers. The first face is the font's main one; the others are
// merged into it. One declaration serves every reader: the atlas (which bakes a main face's
// ranges whole and a merged face's as far as the game's texts use them), the 3D text's bake, and
// the build's glyph set (scripts/glyph-set).
//
//   # file                     script  ranges: hex code points, FIRST-LAST or one alone
//   NotoSans-Regular.ttf       Latin   0020-00FF 2000-206F 20AC
//   NotoSansArabic-Regular.ttf Arabic  0600-06FF FB50-FDFF FE70-FEFF
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

using CodepointRange = std::pair<std::uint32_t, std::uint32_t>; // first, last, inclusive

struct FontFace {
    std::string file; // a plain file name in the font folders
    std::string script;
    std::vector<CodepointRange> ranges;
};

// The faces of a declaration, in order. A line that is not a face (a path, no script, no range or
// a malformed one) is left out with its reason added to `errors`.
std::vector<FontFace> parseFontDeclaration(std::string_view text, std::vector<std::string>& errors);

// The declaration of the engine's own default face: Latin, with Arabic merged in.
std::string_view defaultFontDeclaration();

} // namespace eng
