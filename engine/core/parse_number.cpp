/*
 * Parses a float from the whole text, writing the result only after every check has passed.
 */
#include "engine/core/parse_number.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace eng {

bool parseFloat(std::string_view s, float& out) {
    float v = 0.0f;
#if defined(__cpp_lib_to_chars)
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return false;
#else
    if (s.empty() || s.size() > 64 || s.front() == '+') return false;
    for (char c : s) {
        if (c == 'x' || c == 'X' || c == ' ' || c == '\t' || c == '\n') return false;
    }
    // strtof needs a terminating zero, which a string_view need not have.
    const std::string text(s);
    char* end = nullptr;
    errno = 0;
    v = std::strtof(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
#endif
    // Both parsers accept spellings such as "inf" and "nan", which are refused here.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace eng
