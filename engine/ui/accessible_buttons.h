#pragma once
// The shown screen's buttons as a screen reader is told of them (a browser page mirrors them
// as HTML buttons): the keyboard's focusable buttons in draw order, each named by the captions
// drawn on it; a picture-only button by its Button::nameKey in the player's language, or, with
// none, by its handler in English ("MainMenuUI.BtnMute" is "Mute").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/rect.h"

namespace eng {

class UI;

struct AccessibleButton {
    std::uint64_t id = 0; // the button's object id (UI::requestPress, UI::requestFocus)
    std::string name;     // as drawn: a right-to-left language's text in its shaped, visual form
    Rect rect;            // pixels, from the last layout
    bool focused = false;
};

// `text` looks a localization key up (empty: none is).
std::vector<AccessibleButton> accessibleButtons(const UI& ui,
                                                const std::function<std::string(const std::string&)>& text = {});
// {"buttons":[{"id":..,"name":..,"rect":[x,y,w,h],"focused":bool},..]}, for the page.
std::string accessibleButtonsJson(const std::vector<AccessibleButton>& buttons);

} // namespace eng
