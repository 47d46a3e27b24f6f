#pragma once
// Decimal text to a float, the same on every build: the browser build's standard library has no
// floating-point from_chars, so it gets strtof held to what from_chars accepts.

#include <string_view>

namespace eng {

// The whole of `text` as a finite float ("1.5", "-2", "3e2"); no sign '+', spaces or hex. Leaves
// `out` alone when it returns false.
bool parseFloat(std::string_view text, float& out);

} // namespace eng
