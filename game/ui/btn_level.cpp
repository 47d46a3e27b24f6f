/*
 * Sets up a level button's look once in start, then turns a click on an unlocked button into a
 * delayed scene load, so the transition can play first.
 */
#include "game/ui/btn_level.h"

#include <charconv>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/sound_gallery.h"
#include "game/data/data_storage.h"
#include "game/data/scene_names.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::UI {

namespace {
void setShown(eng::Component* widget, bool shown) {
    if (widget) widget->gameObject().setActive(shown);
}
} // namespace

void Btn_Level::start() {
    if (LevelNumText) {
        char digits[16];
        // LevelNum counts from 0, so level 0 shows "1". to_chars writes no terminator; the length
        // comes from the end pointer it returns.
        const auto r = std::to_chars(digits, digits + sizeof digits, LevelNum + 1);
        LevelNumText->setText(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
    }
    if (auto* body = gameObject().getComponent<eng::Image>()) body->setSprite(BtnBackImages[LevelUnlocked ? 0 : 1]);
    setShown(LockImage, !LevelUnlocked);
    setShown(PassedImage, false);
    setShown(LevelNumText, LevelUnlocked);
}

void Btn_Level::BtnClicked() {
    if (!LevelUnlocked) return;
    SoundGallery::PlaySound("Click");
    if (m_DataStorage) m_DataStorage->SaveData();
    // The call is made by name, so this string must match the entry in messages(). The scene loads
    // 1.5 seconds later, after TransitionOut has been started.
    invoke("StartLevel_Delayed", 1.5f);
    if (UIControl* ui = UIControl::Current()) ui->TransitionOut();
}

void Btn_Level::StartLevel_Delayed() { engine().loadScene(Quarnel::Skyvane::kLevelScene); }

std::span<const eng::Message> Btn_Level::messages() const {
    static constexpr eng::Message kMessages[] = {
        eng::message<&Btn_Level::StartLevel_Delayed>("StartLevel_Delayed")};
    return kMessages;
}

} // namespace Quarnel::Skyvane::UI
