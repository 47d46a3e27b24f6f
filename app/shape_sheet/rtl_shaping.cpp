/*
 * Splits UTF-8 text into lines and has FriBidi join and reorder each one, so a renderer that draws
 * strictly left to right shows it correctly. A line is decoded to code points, shaped, stripped of
 * characters that draw nothing and encoded again. The sheet function runs this over the text of
 * the entries in an XML document and returns the new document as a string. No state is kept
 * between calls.
 */
#include "rtl_shaping.h"

#include <fribidi.h>
#include <pugixml.hpp>

#include <sstream>
#include <vector>

namespace skyvane {

namespace {

// Two bytes D7 90 become U+05D0: the mask 0x3F >> 1 keeps 0x17 of the first, which is shifted left
// by six and joined with 0x10.
std::vector<FriBidiChar> decode(std::string_view s) {
    std::vector<FriBidiChar> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        // A byte that cannot start a sequence, or a sequence cut off by the end of the text,
        // yields U+FFFD and moves on one byte, so the loop always advances.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        FriBidiChar cp = extra == 0 ? b : (b & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void encode(FriBidiChar cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Joiners and direction marks only steer shaping and ordering; once both are done they have
// nothing left to draw, and the game's fonts would show them as boxes. A ligature (lam with
// alef) leaves a zero-width no-break space where its second letter was; it goes too.
bool invisibleControl(FriBidiChar c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || c == 0xFEFF;
}

std::string shapeLine(std::string_view line) {
    const std::vector<FriBidiChar> logical = decode(line);
    if (logical.empty()) return {};
    std::vector<FriBidiChar> visual(logical.size() + 1, 0);
    // The paragraph direction is fixed, not guessed from the first letter: "OK." comes out as
    // ".OK".
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (!fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &base, visual.data(), nullptr,
                         nullptr, nullptr)) {
        return std::string(line);
    }
    std::string out;
    // Shaping keeps the number of characters, as ligatures leave a filler, so the logical length
    // bounds the visual text too.
    for (std::size_t i = 0; i < logical.size(); ++i) {
        if (!invisibleControl(visual[i])) encode(visual[i], out);
    }
    return out;
}

} // namespace

// Lines are cut before shaping because reordering across a break would mix them. Empty lines and a
// final newline survive. Pass each text once, since shaped text would be reordered again.
std::string shapeRightToLeft(std::string_view utf8) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', at);
        out += shapeLine(utf8.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        out += '\n';
        at = end + 1;
    }
    return out;
}

bool shapeSheet(std::string_view sourceXml, std::string& out, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(sourceXml.data(), sourceXml.size());
    if (!r) {
        error = std::string("not well-formed XML at byte ") + std::to_string(r.offset) + ": " + r.description();
        return false;
    }
    pugi::xml_node entries = doc.child("entries");
    if (!entries) {
        error = "no \"entries\" element";
        return false;
    }
    for (pugi::xml_node e : entries.children("entry")) {
        std::string text;
        for (pugi::xml_node c : e.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
        }
        // Indentation around the text goes before shaping, which would otherwise move it to the
        // opposite end.
        while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos)
            text.pop_back();
        std::size_t lead = text.find_first_not_of(" \t\r\n");
        text.erase(0, lead == std::string::npos ? text.size() : lead);
        while (pugi::xml_node c = e.first_child()) e.remove_child(c);
        e.append_child(pugi::node_pcdata).set_value(shapeRightToLeft(text).c_str());
    }
    std::ostringstream s;
    s << "<!-- Made by the build from the translators' source; edit that, not this. -->\n";
    // The comment is already the first line, and XML allows a declaration only at the very start,
    // so none is written.
    doc.save(s, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    out = s.str();
    return true;
}

} // namespace skyvane
