/*
 * Turns the text of a font declaration into faces. parseFontDeclaration() takes it line by line,
 * splits each line at blanks and passes the words after the file and script to range(). A line
 * with a bad part is dropped whole with a message in `errors`, and the remaining lines still
 * count. The string views point into the caller's text until a face copies what it keeps.
 */
#include "engine/ui/font_declaration.h"

#include <charconv>

namespace eng {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

// Six digits reach 10FFFF and cannot overflow 32 bits. The end check refuses a word that is
// hexadecimal only at its start: "20G" stops at 'G' and "0x20" at 'x'.
bool hex(std::string_view s, std::uint32_t& out) {
    if (s.empty() || s.size() > 6) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && end == s.data() + s.size();
}

// "20AC" gives 20AC-20AC. "00FF-0020" is refused for its order and "-00FF" for its empty first
// half.
bool range(std::string_view word, CodepointRange& out) {
    const std::size_t dash = word.find('-');
    if (dash == std::string_view::npos) {
        if (!hex(word, out.first)) return false;
        out.second = out.first;
    } else if (!hex(word.substr(0, dash), out.first) || !hex(word.substr(dash + 1), out.second)) {
        return false;
    }
    return out.first <= out.second && out.second <= 0x10FFFF;
}

constexpr std::string_view kDefault = "NotoSans-Regular.ttf Latin 0020-00FF 2000-206F 20AC\n"
                                      "NotoSansArabic-Regular.ttf Arabic 0600-06FF FB50-FDFF FE70-FEFF\n";

} // namespace

std::vector<FontFace> parseFontDeclaration(std::string_view text, std::vector<std::string>& errors) {
    std::vector<FontFace> faces;
    std::size_t at = 0;
    // With <=, the end of the text is visited as one more, possibly empty, line; `at` then becomes
    // size + 1 and the loop ends.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimmed(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line.front() == '#') continue;
        // A trimmed line that is not empty has at least one word, so front() is valid.
        const std::vector<std::string_view> w = words(line);
        const std::string_view file = w.front();
        if (file.find('/') != std::string_view::npos || file.find('\\') != std::string_view::npos ||
            file.find("..") != std::string_view::npos) {
            errors.push_back("'" + std::string(file) + "' is not a plain file name");
            continue;
        }
        if (w.size() < 3) {
            errors.push_back("'" + std::string(line) + "' needs a file, a script and its ranges");
            continue;
        }
        FontFace face{std::string(file), std::string(w[1]), {}};
        bool ok = true;
        // Stops at the first bad range, so a line adds at most one message.
        for (std::size_t i = 2; i < w.size() && ok; ++i) {
            CodepointRange r;
            ok = range(w[i], r);
            if (ok) face.ranges.push_back(r);
            else errors.push_back("'" + std::string(w[i]) + "' in '" + std::string(line) + "' is not a range");
        }
        if (ok) faces.push_back(std::move(face));
    }
    return faces;
}

std::string_view defaultFontDeclaration() { return kDefault; }

} // namespace eng
