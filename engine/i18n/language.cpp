/*
 * Keeps one process-wide table of language codes and converts between codes and Language numbers
 * by position. Until setLanguages fills it, every number reads as "None" and no code is found.
 */
#include "engine/i18n/language.h"

namespace eng {

namespace {

struct LanguageList {
    std::vector<std::string> codes;
    std::vector<Language> values;
};

LanguageList& list() {
    static LanguageList l;
    return l;
}

} // namespace

void setLanguages(std::span<const char* const> codes) {
    LanguageList& l = list();
    // The strings are copied, so the caller's array may go; spans and views handed out earlier
    // become invalid.
    l.codes.assign(codes.begin(), codes.end());
    l.values.clear();
    for (std::size_t i = 0; i < l.codes.size(); ++i) l.values.push_back(languageAt(i));
}

std::span<const Language> languages() { return list().values; }

std::string_view languageCode(Language language) {
    const auto i = static_cast<std::size_t>(language);
    const LanguageList& l = list();
    // With two languages, 1 and 2 read codes[0] and codes[1], while 0 and 3 give "None".
    return i >= 1 && i <= l.codes.size() ? std::string_view(l.codes[i - 1]) : std::string_view("None");
}

std::optional<Language> languageFromCode(std::string_view code) {
    const LanguageList& l = list();
    for (std::size_t i = 0; i < l.codes.size(); ++i) {
        const std::string_view c = l.codes[i];
        if (c.size() != code.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < c.size() && same; ++k) {
            char ch = code[k];
            // Only the given code is raised, so listed codes must be upper case to match.
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
            same = ch == c[k];
        }
        if (same) return l.values[i];
    }
    return std::nullopt;
}

} // namespace eng
