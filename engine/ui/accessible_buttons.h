#pragma once
// The shown screen's buttons as a screen reader is told of them (a browser page mirrors them
// as HTML buttons): the keyboard's focusable buttons in draw order, each named by the captions
// drawn on it, or, for a picture-only button, by its handler ("MainMenuUI.BtnMute" is "Mute").
#include <cstdint>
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

std::vector<AccessibleButton> accessibleButtons(const UI& ui);
// {"buttons":[{"id":..,"name":..,"rect":[x,y,w,h],"focused":bool},..]}, for the page.
std::string accessibleButtonsJson(const std::vector<AccessibleButton>& buttons);

} // namespace eng
