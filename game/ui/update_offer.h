#pragma once
// The menus' offer of a newer build (a browser's offline copy has one complete and waiting):
// a button shown while one waits, which restarts the game into it. It sits on menus only, so an
// update never cuts a run short.
#include "engine/core/component.h"

namespace Quarnel::Skyvane::UI {

class UpdateOffer : public eng::Component {
public:
    eng::GameObject* m_Button = nullptr;

    void update() override;
    void BtnUpdate();
};

} // namespace Quarnel::Skyvane::UI
