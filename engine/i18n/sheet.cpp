/*
 * Turns a language sheet's XML into a table from entry names to finished texts. Sheet::parse
 * checks size and emptiness, lets pugixml read the buffer, then gathers the text of each named
 * entry and passes it through sheetText, which trims it and replaces entities. Faults in the XML
 * are logged and leave the sheet with fewer entries or none, so callers get a usable object either
 * way.
 */
#include "engine/i18n/sheet.h"

#include <pugixml.hpp>

#include <array>
#include <utility>

#include "engine/core/log.h"

namespace eng {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Builds the result in one forward pass, so inserted text is not searched again. `from` must not
// be empty, or the position would never advance.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    std::size_t at = 0;
    for (std::size_t hit; (hit = s.find(from, at)) != std::string::npos; at = hit + from.size()) {
        out.append(s, at, hit - at);
        out.append(to);
    }
    out.append(s, at, std::string::npos);
    s = std::move(out);
}

// Plain text and CDATA children, in document order.
std::string content(const pugi::xml_node& entry) {
    std::string s;
    // Only direct children are taken; text inside nested elements is left out.
    for (const pugi::xml_node& c : entry.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += c.value();
    }
    return s;
}

} // namespace

std::string sheetText(std::string_view raw) {
    std::string s(trim(raw));
    if (s.find('&') == std::string::npos) return s;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kEntities{{
        {"&apos;", "'"},
        {"&quot;", "\""},
        {"&gt;", ">"},
        {"&lt;", "<"},
        {"&amp;", "&"},
    }};
    // "&amp;" comes last in the table so that nothing is decoded twice: "&amp;lt;" ends as "&lt;",
    // where replacing it first would go on to "<".
    for (const auto& [entity, ch] : kEntities) replaceAll(s, entity, ch);
    return s;
}

Sheet Sheet::parse(std::string_view xml, std::string_view origin) {
    Sheet sheet;
    const std::string where(origin);
    if (xml.size() > kMaxBytes) {
        logError("language sheet '" + where + "' is " + std::to_string(xml.size()) + " bytes, over the limit of " +
                 std::to_string(kMaxBytes) + "; not loaded");
        return sheet;
    }
    if (trim(xml).empty()) {
        logError("language sheet '" + where + "' is empty");
        return sheet;
    }
    // The parser's own entity expansion stays off: entities are replaced once, by sheetText.
    constexpr unsigned kOptions = (pugi::parse_default & ~pugi::parse_escapes);
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), kOptions, pugi::encoding_utf8);
    if (!r) {
        // pugixml keeps what it read before the fault, so the entries up to it still load.
        logError("language sheet '" + where + "' is not well-formed XML at byte " + std::to_string(r.offset) + ": " +
                 r.description());
    }
    const pugi::xml_node entries = doc.child("entries");
    if (!entries) {
        logError("language sheet '" + where + "' has no \"entries\" element");
        return sheet;
    }
    int unnamed = 0;
    int repeated = 0;
    for (const pugi::xml_node& e : entries.children("entry")) {
        const pugi::xml_attribute name = e.attribute("name");
        if (!name || name.value()[0] == '\0') {
            ++unnamed;
            continue;
        }
        // emplace leaves an existing name alone, so the first text is kept. Names do not pass
        // through sheetText: with the parser's escapes off, "a&amp;b" is stored and looked up in
        // just that form.
        if (!sheet.entries_.emplace(name.value(), sheetText(content(e))).second) ++repeated;
    }
    // An element cut off by the fault has no name yet; the fault's line already covers it.
    if (unnamed > 0 && r) {
        logError("language sheet '" + where + "': " + std::to_string(unnamed) + " entries without a name skipped");
    }
    if (repeated > 0) {
        logError("language sheet '" + where + "': " + std::to_string(repeated) +
                 " repeated names; the first entry of each is kept");
    }
    return sheet;
}

// The pointer refers into entries_, so it must not outlive this sheet; Localization::text copies
// the string at once.
const std::string* Sheet::find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

} // namespace eng
