#pragma once
// The lose screen's replay buttons: WATCH REPLAY plays the run on screen again, SHARE (where
// the page can share) puts it in a link, RACE GHOST (after a run that came in a link) rides
// its stage against it. Shown only when there is a run to act on.
#include "engine/core/component.h"

namespace Quarnel::Skyvane::UI {

class ReplayButtons : public eng::Component {
public:
    eng::GameObject* m_Watch = nullptr;
    eng::GameObject* m_Share = nullptr;
    eng::GameObject* m_Race = nullptr;

    void update() override;

    void WatchReplay();
    void Share();
    void Race();
};

} // namespace Quarnel::Skyvane::UI
