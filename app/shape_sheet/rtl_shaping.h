#pragma once
// Turns right-to-left text as a translator writes it (plain letters, in reading order) into the
// form the game draws unchanged: letters joined into their presentation forms and laid out in
// display order, left to right, with numbers and Latin runs still reading left to right.
#include <string>
#include <string_view>

namespace skyvane {

// One paragraph per line; line breaks are kept.
std::string shapeRightToLeft(std::string_view utf8);

// A whole sheet: every entry's text shaped, the rest kept. False (with `error` set) when the
// source is not a well-formed sheet.
bool shapeSheet(std::string_view sourceXml, std::string& out, std::string& error);

} // namespace skyvane
