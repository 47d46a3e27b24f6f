#pragma once
// A language, as the engine sees it: a number for a code the game names. The game gives its
// languages' codes once, at start (setLanguages); the engine numbers them from 1 in that order,
// and 0 is None. A code is the language's upper-case letters: its sheets' and asset folder's name
// and its text form in stored settings.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Language : std::uint8_t { None = 0 };

// The i-th language of the list the game gives.
constexpr Language languageAt(std::size_t index) { return static_cast<Language>(index + 1); }

// The game's languages, by code, in the order it offers them; replaces any list before.
void setLanguages(std::span<const char* const> codes);
// Every language but None, in that order.
std::span<const Language> languages();

// The code; "None" for the value that means no language (or one outside the list).
std::string_view languageCode(Language language);
// The language a code names, in any letter case ("fa" is FA); nullopt for anything else.
std::optional<Language> languageFromCode(std::string_view code);

} // namespace eng
