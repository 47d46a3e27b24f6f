#pragma once
// The lose screen's replay buttons: WATCH REPLAY plays the run on screen again, SHARE (where
// the page can share) puts it in a link, RACE GHOST (after a run that came in a link) rides
// its stage against it. Shown only when there is a run to act on.
#include <functional>

#include "engine/core/component.h"

namespace Quarnel::Skyvane::UI {

class ReplayButtons : public eng::Component {
public:
    eng::GameObject* m_Watch = nullptr;
    eng::GameObject* m_Share = nullptr;
    eng::GameObject* m_Race = nullptr;
    // Makes the buttons (and sets the fields above) when the screen is first shown, so a run
    // has the same objects as ever until it is lost.
    std::function<void(ReplayButtons&)> Build;

    void start() override;
    void update() override;

    void WatchReplay();
    void Share();
    void Race();
};

} // namespace Quarnel::Skyvane::UI
