#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

UIControl* UIControl::m_Current = nullptr;

void UIControl::awake() { m_Current = this; }

void UIControl::start() {
    // Canvases and the event camera arrive with the user-interface layer.
}

void UIControl::onDestroy() {
    if (m_Current == this) m_Current = nullptr;
}

void UIControl::TransitionIn() {}
void UIControl::TransitionOut() {}

void setScreenShown(const eng::Ref<eng::GameObject>& screen, bool shown) {
    if (eng::GameObject* o = screen.get()) o->setActive(shown);
}

} // namespace Quarnel::Skyvane::UI
