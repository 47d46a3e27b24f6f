/*
 * Builds the level buttons once, in start(), from one template under one parent. The two ways out
 * each show another screen from the registry and deactivate this object.
 */
#include "game/ui/levels_ui.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_gallery.h"
#include "game/ui/btn_level.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

void LevelsUI::start() {
    if (!BtnParent || !LevelBtnPrefab1) {
        eng::logError("LevelsUI: no button parent or level button template; no levels to show");
        return;
    }
    for (int i = 0; i < kLevelCount; ++i) {
        eng::GameObject& button = engine().instantiate(*LevelBtnPrefab1, *BtnParent);
        // Numbering starts at 0, so the 57 buttons carry 0 to 56.
        if (Btn_Level* level = button.getComponent<Btn_Level>()) level->LevelNum = i;
        if (auto* rect = button.getComponent<eng::RectTransform>()) rect->anchoredPosition = eng::Vec2(0.0f, 0.0f);
    }
}

void LevelsUI::BtnBack() {
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->m_StartUI, true);
    SoundGallery::PlaySound("Click");
    gameObject().setActive(false);
}

void LevelsUI::BtnMainMenu() {
    SoundGallery::PlaySound("Click");
    UIControl* ui = UIControl::Current();
    // Checked before anything is hidden: without a main menu this screen stays up, whereas BtnBack
    // hides it in either case.
    if (!ui || !ui->m_MainMenuUI) {
        eng::logError("LevelsUI: the scene has no main menu to open");
        return;
    }
    setScreenShown(ui->m_MainMenuUI, true);
    gameObject().setActive(false);
}

} // namespace Quarnel::Skyvane::UI
