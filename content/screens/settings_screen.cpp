// The settings screen: a row a setting, its name at the start of the row and its control at
// the end (mirrored in right-to-left languages), under a heading, with back in the corner. The
// rows keep inside the 620-unit square every menu screen keeps to.
#include <string>

#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/screens/language_button.h"
#include "content/screens/ui_kit.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localization/language_switcher.h"
#include "game/ui/settings_ui.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::TextAnchor;
using eng::Vec2;
using namespace Anchor;
using namespace Quarnel::Skyvane::UI;

constexpr eng::Color kRowPlate{0.02f, 0.03f, 0.08f, 0.80f};
constexpr float kRowWidth = 600.0f;
constexpr float kRowHeight = kMinTouch + 8.0f;
constexpr float kRowStep = 90.0f;
constexpr float kFirstRowY = 190.0f; // from the screen's centre, under the heading
constexpr float kControlX = 165.0f;  // the control's centre, from the row's
constexpr float kControlWidth = 230.0f;
constexpr ButtonLook kStepButton{.face = kQuietButton.face, .captionSize = 44};

// The plate of row `i`, with the setting's name at its start.
eng::GameObject& row(eng::Engine& e, eng::GameObject& screen, int i, const char* name, const char* key) {
    eng::GameObject& r = makeChild(e, screen, std::string("Row") + key);
    place(r, {kCentre, {0.0f, kFirstRowY - kRowStep * static_cast<float>(i)}, {kRowWidth, kRowHeight}});
    r.addComponent<eng::Image>().color = kRowPlate;
    mirrorInRtl(localize(
        label(e, r, "Name", name, {kLeft, {16.0f, 0.0f}, {300.0f, 60.0f}}, 30, TextAnchor::MiddleLeft, Palette::kWhite),
        key));
    return r;
}

// Down, the value, up: a volume in steps.
// The buttons are named by `what` ("BtnMusicDown"), so a script taps them by name.
eng::Text& volumeRow(eng::Engine& e, eng::GameObject& screen, int i, const char* name, const char* key,
                     const std::string& what, eng::ClickHandler down, eng::ClickHandler up) {
    eng::GameObject& r = row(e, screen, i, name, key);
    mirrorInRtl(button(e, r, "Btn" + what + "Down", "-", {kCentre, {kControlX - 77.0f, 0.0f}, {kMinTouch, kMinTouch}},
                       std::move(down), kStepButton));
    eng::Text& value = label(e, r, "Value", "100%", {kCentre, {kControlX, 0.0f}, {78.0f, 60.0f}}, 30,
                             TextAnchor::MiddleCenter, Palette::kGold);
    mirrorInRtl(value);
    mirrorInRtl(button(e, r, "Btn" + what + "Up", "+", {kCentre, {kControlX + 77.0f, 0.0f}, {kMinTouch, kMinTouch}},
                       std::move(up), kStepButton));
    return value;
}

// ON and OFF, one shown.
void switchRow(eng::Engine& e, eng::GameObject& screen, int i, const char* name, const char* key,
               const std::string& what, const eng::ClickHandler& flip, eng::GameObject*& on, eng::GameObject*& off) {
    eng::GameObject& r = row(e, screen, i, name, key);
    for (const bool state : {true, false}) {
        eng::Button& b = mirrorInRtl(localize(button(e, r, "Btn" + what + (state ? "On" : "Off"), state ? "ON" : "OFF",
                                                     {kCentre, {kControlX, 0.0f}, {kControlWidth, kMinTouch}}, flip,
                                                     state ? ButtonLook{} : kQuietButton),
                                              state ? "ON" : "OFF"));
        (state ? on : off) = &b.gameObject();
        b.gameObject().setActive(false);
    }
}

} // namespace

eng::GameObject& placeSettingsScreen(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("SettingsUI"));
    backdrop(e, o, eng::Color{0.0f, 0.0f, 0.04f, 0.55f});
    auto& ui = o.addComponent<SettingsUI>();
    const eng::ClickHandler back = ENG_HANDLER(ui, SettingsUI, BtnBack);
    bindKey(o, eng::Key::Escape, back);
    mirrorInRtl(localize(button(e, o, "BtnBack", "BACK", {kTopLeft, {16.0f, -16.0f}, {130.0f, 64.0f}}, back), "BACK"));
    localize(onScene(label(e, o, "Heading", "SETTINGS", {kTop, {0.0f, -48.0f}, {320.0f, 56.0f}}, 36,
                           TextAnchor::MiddleCenter, Palette::kRailGlow)),
             "SETTINGS");
    ui.m_MusicValue = &volumeRow(e, o, 0, "MUSIC", "MUSIC", "Music", ENG_HANDLER(ui, SettingsUI, BtnMusicDown),
                                 ENG_HANDLER(ui, SettingsUI, BtnMusicUp));
    ui.m_EffectsValue =
        &volumeRow(e, o, 1, "EFFECTS", "EFFECTS", "Effects", ENG_HANDLER(ui, SettingsUI, BtnEffectsDown),
                   ENG_HANDLER(ui, SettingsUI, BtnEffectsUp));
    switchRow(e, o, 2, "VIBRATION", "VIBRATION", "Vibration", ENG_HANDLER(ui, SettingsUI, BtnVibration),
              ui.m_VibrationOn, ui.m_VibrationOff);
    switchRow(e, o, 3, "REDUCED MOTION", "REDUCED_MOTION", "Motion", ENG_HANDLER(ui, SettingsUI, BtnReducedMotion),
              ui.m_MotionOn, ui.m_MotionOff);
    eng::GameObject& language = row(e, o, 4, "LANGUAGE", "LANGUAGE");
    mirrorInRtl(
        placeLanguageButton(e, language, {kCentre, {kControlX, 0.0f}, {kControlWidth, kMinTouch}}).gameObject());
    o.setActive(false);
    return o;
}

} // namespace Quarnel::Skyvane::Content
