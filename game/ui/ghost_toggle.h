#pragma once
// The main menu's ghost switch: GHOST ON while the best run rides along in new runs, GHOST OFF
// when it does not; a press flips it (kept in the store by the replay director).
#include "engine/core/component.h"

namespace Quarnel::Skyvane::UI {

class GhostToggle : public eng::Component {
public:
    eng::GameObject* m_On = nullptr;
    eng::GameObject* m_Off = nullptr;

    void update() override;
    void BtnGhost();
};

} // namespace Quarnel::Skyvane::UI
