#pragma once
// A language sheet: an XML document whose first "entries" element holds "entry" elements, each
// a key (its "name" attribute) and a text (its content, plain or CDATA).
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Sheet {
public:
    // Sheets above this size are refused whole: a language's texts are a few kilobytes.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    // Parses `xml`, logging one line per fault and keeping every entry read before or around
    // it; `origin` names the sheet in those lines.
    static Sheet parse(std::string_view xml, std::string_view origin);

    // The text of `key`, or null.
    const std::string* find(std::string_view key) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, std::string, std::less<>> entries_;
};

// The entry text as the game shows it: surrounding white space trimmed, then the five
// predefined entities replaced, the ampersand last (so "&amp;lt;" becomes "&lt;").
std::string sheetText(std::string_view raw);

} // namespace eng
