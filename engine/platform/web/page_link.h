#pragma once
// The page's address as a carrier of small records (browser build only): a run shared as
// "#replay=TEXT" travels in the fragment, which no request sends to a server.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::web {

// The text after "#NAME=" in the page's address, at most `maxChars` (longer reads as too long:
// `tooLong` set, empty result); empty when there is none.
std::string fragmentValue(std::string_view name, std::size_t maxChars, bool& tooLong);
// Drops the fragment from the address (the history entry is replaced, not added).
void clearFragment();
// Puts "#NAME=VALUE" in the address and hands the whole link to the phone's share sheet, or
// copies it where there is none; which one it did, so the game can say "copied".
enum class LinkShare { Failed, Sheet, Copied };
LinkShare shareFragmentLink(std::string_view name, std::string_view value, std::string_view title);
// A line of text over the game for a few seconds (set as text, never as markup).
void showNotice(std::string_view text);

} // namespace eng::web
