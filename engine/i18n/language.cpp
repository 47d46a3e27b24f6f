#include "engine/i18n/language.h"

namespace eng {

const LanguageInfo* languageInfo(Language language) {
    for (const LanguageInfo& l : kLanguages) {
        if (l.value == language) return &l;
    }
    return nullptr;
}

std::string_view languageCode(Language language) {
    const LanguageInfo* l = languageInfo(language);
    return l ? std::string_view(l->code) : std::string_view("None");
}

std::optional<Language> languageFromCode(std::string_view code) {
    for (const LanguageInfo& l : kLanguages) {
        const std::string_view c = l.code;
        if (c.size() != code.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < c.size() && same; ++i) {
            char ch = code[i];
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
            same = ch == c[i];
        }
        if (same) return l.value;
    }
    return std::nullopt;
}

} // namespace eng
