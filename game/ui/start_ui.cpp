/*
 * Turns button presses into screen changes: StartGame finds the level select through the UIControl
 * registry and then hides its own object, while BtnExit shows a screen it references directly.
 */
#include "game/ui/start_ui.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ui/platform_actions.h"
#include "game/ui/store_links.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

void StartUI::StartGame() {
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_LevelsUI, true);
    gameObject().setActive(false);
}

void StartUI::BtnExit() {
    // The log is the only sign of an empty reference, because setScreenShown skips it silently.
    if (!RateQuestionUI) eng::logError("StartUI: no rate question to show");
    setScreenShown(RateQuestionUI, true);
}

void StartUI::BtnOtherProducts() { openLink(engine(), storeLinks(engine()).otherProducts); }

} // namespace Quarnel::Skyvane::UI
