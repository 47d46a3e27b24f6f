// The level select's button: a plate with its number, a lock mark and a passed mark. Every
// button made from it is unlocked, so each level button starts the level.
#include "content/palette.h"
#include "content/screens/ui_kit.h"
#include "content/templates/object_kit.h"
#include "content/templates/templates.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/data_storage.h"
#include "game/ui/btn_level.h"

namespace Quarnel::Skyvane::Content {

namespace {

using UI::Btn_Level;

eng::GameObject& levelButton(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("LevelButton");
    place(o, {{0.5f, 0.5f}, {0.0f, 0.0f}, {kMinTouch + 4.0f, kMinTouch + 4.0f}});
    o.addComponent<eng::Image>();
    auto& level = o.addComponent<Btn_Level>();
    level.BtnBackImages = {&lib.looks.levelPlates[0], &lib.looks.levelPlates[1]};
    level.LevelUnlocked = true;
    level.m_DataStorage = e.assets().find<DataAssets::DataStorage>();
    // The plate's lip takes its lowest twelfth: the number and marks sit on the face above it.
    level.LevelNumText = &label(e, o, "Number", "", {{0.5f, 0.5f}, {0.0f, 3.0f}, {kMinTouch, 64.0f}}, 34,
                                eng::TextAnchor::MiddleCenter, Palette::kWhite);
    level.LockImage = &picture(e, o, "Lock", lib.looks.lockSprite, {{0.5f, 0.5f}, {0.0f, 3.0f}, {38.0f, 38.0f}});
    level.PassedImage =
        &picture(e, o, "Passed", lib.looks.coinSprite, {{1.0f, 1.0f}, {-4.0f, -4.0f}, {20.0f, 20.0f}});
    o.addComponent<eng::Button>().bind(ENG_HANDLER(level, Btn_Level, BtnClicked));
    return o;
}

} // namespace

void buildMenuTemplates(const Library& lib, Templates& out) {
    out.levelButton = {"LevelButton", [&lib](eng::Engine& e) -> eng::GameObject& { return levelButton(e, lib); }};
}

} // namespace Quarnel::Skyvane::Content
