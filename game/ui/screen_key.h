#pragma once
// A key that presses a screen's handler while the screen is shown: Escape (the phone's back
// button) and Return. Of the shown screens bound to the same key, the one drawn on top takes it,
// and a key press reaches one handler only, even when that handler shows another screen.
#include <functional>

#include "engine/core/component.h"
#include "engine/input/key.h"

namespace Quarnel::Skyvane::UI {

class ScreenKey : public eng::Component {
public:
    eng::Key key = eng::Key::Escape;
    std::function<void()> onPress;

    void update() override;

    // Draw order of the screen this key sits on: its outermost canvas's sort order, then
    // creation order. Larger is drawn later.
    bool drawnAbove(const ScreenKey& other) const;
};

} // namespace Quarnel::Skyvane::UI
