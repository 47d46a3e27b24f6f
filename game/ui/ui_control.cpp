/*
 * Gives components one place to reach the scene's screens and transition triggers. awake()
 * publishes the instance and onDestroy() withdraws it, so callers of Current() must expect null
 * before, after or without one.
 */
#include "game/ui/ui_control.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"

namespace Quarnel::Skyvane::UI {

UIControl* UIControl::m_Current = nullptr;

void UIControl::awake() { m_Current = this; }

void UIControl::start() {
    // Hidden screens included: their canvases must see through the camera once they are shown.
    std::vector<eng::Canvas*> canvases;
    gameObject().getComponentsInChildren<eng::Canvas>(canvases, true);
    eng::logInfo(std::to_string(canvases.size()));
    for (eng::Canvas* canvas : canvases) canvas->eventCamera = m_EventCamera;
}

void UIControl::onDestroy() {
    // If a newer instance has already taken over m_Current, destroying the older one must not
    // clear it.
    if (m_Current == this) m_Current = nullptr;
}

void UIControl::TransitionIn() { fire("TransitionIn"); }
void UIControl::TransitionOut() { fire("TransitionOut"); }

void UIControl::fire(const char* trigger) {
    // A missing animator costs only the transition: the call warns and returns.
    if (m_TransitionAnimator) {
        m_TransitionAnimator->setTrigger(trigger);
    } else {
        eng::logWarning(std::string("UIControl: no transition animator for \"") + trigger + "\"");
    }
}

void setScreenShown(const eng::Ref<eng::GameObject>& screen, bool shown) {
    if (eng::GameObject* o = screen.get()) o->setActive(shown);
}

} // namespace Quarnel::Skyvane::UI
