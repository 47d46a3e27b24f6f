#pragma once
#include <functional>

#include "engine/core/component.h"

namespace eng {

// A pressable area: onClick runs when a touch (or a mouse acting as a finger) begins inside
// the button's rectangle and ends inside it. Of overlapping buttons the one drawn last (on top)
// takes the touch. Handlers run at the start of the frame the touch ends in, before the
// pending scene load and the frame hooks.
class Button : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;

    // Runs onClick now, as a press would.
    void click() {
        if (onClick) onClick();
    }
    // A touch that began on it is still down.
    bool pressed() const { return pressedBy_ >= 0; }

private:
    friend class UI;
    int pressedBy_ = -1; // finger holding it
};

} // namespace eng
