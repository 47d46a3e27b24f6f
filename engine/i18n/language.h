#pragma once
// The game's languages. Each value is named by its upper-case two-letter code, which is also
// its text form in resource paths and stored settings.
#include <optional>
#include <span>
#include <string_view>

namespace eng {

enum class Language { None, EN, FA };

struct LanguageInfo {
    Language value;
    const char* code;
    const char* tag;  // as a web page's lang names it
    bool rightToLeft;
};

// Every language but None, in enumeration order.
inline constexpr LanguageInfo kLanguages[] = {
    {Language::EN, "EN", "en", false},
    {Language::FA, "FA", "fa", true},
};

// "EN", "FA"; "None" for the value that means no language.
std::string_view languageCode(Language language);
// The language's entry in kLanguages; null for None.
const LanguageInfo* languageInfo(Language language);
// The language a code names, in any letter case ("fa" is FA); nullopt for anything else.
std::optional<Language> languageFromCode(std::string_view code);

} // namespace eng
