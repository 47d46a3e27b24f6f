// The run's screens under the scene's registry: the in-run display (score, gold, buttons), the
// lose screen, hidden until the run is lost, and over both the prompt of a run held while the
// player was away and the pause dialog; under them all, the ghost's marker.
#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/screens/replay_buttons.h"
#include "content/screens/ui_kit.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/hold_prompt.h"
#include "game/ui/ghost_marker.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/lose_ui.h"
#include "game/ui/pause_ui.h"
#include "game/ui/steer_hint.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::TextAnchor;
using eng::Vec2;
using namespace Quarnel::Skyvane::UI;

constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};

eng::GameObject& inGameScreen(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("InGameUI"));
    auto& ui = o.addComponent<InGameUI>();
    // Buttons on the top row at the left, gold at the right, the score centred under them: a
    // 652-unit-wide portrait screen holds the row without overlap.
    ui.m_Back = &localize(button(e, o, "BtnBack", "MENU", {kTopLeft, {16.0f, -14.0f}, {130.0f, 64.0f}},
                        ENG_HANDLER(ui, InGameUI, BtnBack), kQuietButton), "MENU");
    localize(button(e, o, "BtnRestart", "RESTART", {kTopLeft, {156.0f, -14.0f}, {170.0f, 64.0f}},
           ENG_HANDLER(ui, InGameUI, BtnRestart), kQuietButton), "RESTART");
    eng::GameObject& plate = makeChild(e, o, "GoldPlate");
    place(plate, {kTopRight, {-16.0f, -14.0f}, {200.0f, kMinTouch}});
    plate.addComponent<eng::Image>().color = eng::Color{0.02f, 0.03f, 0.08f, 0.72f};
    ui.m_Gold = &s.lib.looks.coinSprite;
    picture(e, plate, "GoldIcon", s.lib.looks.coinSprite, {{0.0f, 0.5f}, {10.0f, 0.0f}, {46.0f, 46.0f}});
    ui.m_GoldText = &label(e, plate, "GoldText", "0", {{1.0f, 0.5f}, {-14.0f, 0.0f}, {130.0f, 56.0f}}, 42,
                           TextAnchor::MiddleRight, Palette::kGold);
    ui.m_ScoreText = &onScene(label(e, o, "ScoreText", "0", {kTop, {0.0f, -104.0f}, {330.0f, 60.0f}}, 44,
                                    TextAnchor::UpperCenter, Palette::kWhite));
    ui.m_SpeedText = &onScene(label(e, o, "SpeedText", "", {{0.0f, 0.0f}, {24.0f, 18.0f}, {300.0f, 40.0f}}, 26,
                                    TextAnchor::LowerLeft, Palette::kRailGlow));
    // SKIP too keeps to the top, where no steering thumb rests: under the gold, a gap apart.
    ui.m_Skip = &localize(button(e, o, "BtnSkip", "SKIP", {kTopRight, {-16.0f, -104.0f}, {130.0f, 60.0f}},
                                 ENG_HANDLER(ui, InGameUI, BtnSkip), kQuietButton),
                          "SKIP");
    // Back is the run's own (the pause, on the screen root); MENU alone leaves at once.
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    return o;
}

eng::GameObject& loseScreen(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("LoseUI"));
    // Dark enough that its small captions keep 4.5 : 1 over bright scenery (snow) behind it.
    backdrop(e, o, eng::Color{0.0f, 0.0f, 0.05f, 0.8f});
    auto& ui = o.addComponent<LoseUI>();
    localize(label(e, o, "Title", "CRASHED", {kCentre, {0.0f, 190.0f}, {600.0f, 90.0f}}, 72, TextAnchor::MiddleCenter,
          Palette::kBarrierRed), "CRASHED");
    // Over a replay's numbers: they are the recording's, not this player's.
    ui.m_ReplayLabel = &localize(label(e, o, "ReplayLabel", "REPLAY", {kCentre, {0.0f, 122.0f}, {400.0f, 36.0f}}, 30,
                                       TextAnchor::MiddleCenter, Palette::kGold),
                                 "REPLAY_OF_RUN")
                            .gameObject();
    ui.m_ReplayLabel->setActive(false);
    // Where a replay's label goes (never both: a replay sets no best); hidden but when the run
    // beat the best.
    ui.NewBest = &localize(label(e, o, "NewBest", "NEW BEST", {kCentre, {0.0f, 124.0f}, {360.0f, 40.0f}}, 32,
                                 TextAnchor::MiddleCenter, Palette::kGold),
                           "NEW_BEST")
                      .gameObject();
    ui.NewBest->setActive(false);
    localize(label(e, o, "ScoreCaption", "SCORE", {kCentre, {-150.0f, 80.0f}, {290.0f, 40.0f}}, 30, TextAnchor::MiddleCenter,
          Palette::kRailGlow), "SCORE");
    ui.m_ScoreText = &label(e, o, "ScoreText", "0", {kCentre, {-150.0f, 20.0f}, {290.0f, 70.0f}}, 60,
                            TextAnchor::MiddleCenter, Palette::kWhite);
    localize(label(e, o, "GoldCaption", "GOLD", {kCentre, {150.0f, 80.0f}, {290.0f, 40.0f}}, 30, TextAnchor::MiddleCenter,
          Palette::kRailGlow), "GOLD");
    ui.m_GemText = &label(e, o, "GemText", "0", {kCentre, {150.0f, 20.0f}, {290.0f, 70.0f}}, 60,
                          TextAnchor::MiddleCenter, Palette::kGold);
    localize(label(e, o, "BestCaption", "BEST", {kCentre, {-80.0f, -50.0f}, {160.0f, 40.0f}}, 30,
                   TextAnchor::MiddleCenter, Palette::kRailGlow),
             "BEST");
    ui.HighScoreText = &label(e, o, "HighScoreText", "0", {kCentre, {80.0f, -50.0f}, {150.0f, 50.0f}}, 40,
                              TextAnchor::MiddleCenter, Palette::kWhite);
    localize(button(e, o, "BtnRetry", "RETRY", {kCentre, {-140.0f, -130.0f}, {250.0f, 84.0f}}, ENG_HANDLER(ui, LoseUI, Retry),
           kPrimaryButton), "RETRY");
    localize(button(e, o, "BtnExit", "MENU", {kCentre, {140.0f, -130.0f}, {250.0f, 84.0f}}, ENG_HANDLER(ui, LoseUI, Exit)), "MENU");
    bindKey(o, eng::Key::Return, ENG_HANDLER(ui, LoseUI, Retry));
    bindKey(o, eng::Key::Escape, ENG_HANDLER(ui, LoseUI, Exit));
    addReplayButtons(s, o);
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    o.setActive(false);
    return o;
}

// The controls for a new rider, over the road while the run opens.
eng::GameObject& steerHint(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("SteerHintUI"));
    eng::GameObject& band = makeChild(e, o, "Band");
    place(band, {kCentre, {0.0f, -150.0f}, {620.0f, 130.0f}});
    band.addComponent<eng::Image>().color = eng::Color{0.02f, 0.03f, 0.08f, 0.72f};
    localize(label(e, band, "Steer", "HOLD LEFT OR RIGHT TO STEER", {kCentre, {0.0f, 22.0f}, {600.0f, 50.0f}}, 36,
                   TextAnchor::MiddleCenter, Palette::kWhite),
             "HINT_STEER");
    localize(label(e, band, "Keys", "ARROW KEYS ON A KEYBOARD", {kCentre, {0.0f, -30.0f}, {600.0f, 40.0f}}, 28,
                   TextAnchor::MiddleCenter, Palette::kRailGlow),
             "HINT_KEYS");
    o.setActive(false);
    e.createObject("SteerHint").addComponent<SteerHint>().Hint = &o;
    return o;
}

eng::GameObject& holdScreen(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("HoldPrompt"));
    backdrop(e, o, eng::Color{0.0f, 0.0f, 0.05f, 0.55f});
    localize(label(e, o, "Title", "TAP TO CONTINUE", {kCentre, {0.0f, 0.0f}, {640.0f, 90.0f}}, 56,
                   TextAnchor::MiddleCenter, Palette::kWhite),
             "TAP_TO_CONTINUE");
    o.setActive(false);
    return o;
}

// The ghost's chip: over the road, under every other run screen; placed each frame at the edge
// toward the ghost while the camera does not show it.
eng::GameObject& ghostMarker(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("GhostMarkerUI"));
    auto& marker = o.addComponent<GhostMarker>();
    eng::GameObject& chip = makeChild(e, o, "Chip");
    marker.Chip = &place(chip, {kCentre, {0.0f, 0.0f}, {150.0f, 108.0f}});
    chip.addComponent<eng::Image>().color = eng::Color{0.02f, 0.03f, 0.08f, 0.72f};
    for (std::size_t side = 0; side < marker.Arrows.size(); ++side)
        marker.Arrows[side] = &s.lib.looks.ghostArrows[side];
    marker.Arrow = &picture(e, chip, "Arrow", s.lib.looks.ghostArrows[1], {kTop, {0.0f, -4.0f}, {34.0f, 34.0f}});
    localize(label(e, chip, "Best", "BEST", {kCentre, {0.0f, 2.0f}, {140.0f, 28.0f}}, 22, TextAnchor::MiddleCenter,
                   Palette::kRailGlow),
             "BEST");
    marker.Gap = &label(e, chip, "Gap", "0", {{0.5f, 0.0f}, {0.0f, 4.0f}, {140.0f, 36.0f}}, 30,
                        TextAnchor::MiddleCenter, Palette::kWhite);
    marker.m_DataStorage = &s.data;
    chip.setActive(false);
    return o;
}

// The pause: a dialog over the stilled road, its keys stacked in the middle where both a portrait
// and a landscape screen hold them.
eng::GameObject& pauseScreen(const SceneContext& s, eng::GameObject& root, PauseUI& pause) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("PauseUI"));
    backdrop(e, o, eng::Color{0.0f, 0.0f, 0.05f, 0.72f});
    localize(label(e, o, "Title", "PAUSED", {kCentre, {0.0f, 130.0f}, {600.0f, 90.0f}}, 64, TextAnchor::MiddleCenter,
                   Palette::kWhite),
             "PAUSED");
    localize(button(e, o, "BtnResume", "RESUME", {kCentre, {0.0f, 10.0f}, {320.0f, 90.0f}},
                    ENG_HANDLER(pause, PauseUI, Btn_Resume), kPrimaryButton),
             "RESUME");
    localize(button(e, o, "BtnMenu", "MENU", {kCentre, {0.0f, -110.0f}, {320.0f, 80.0f}},
                    ENG_HANDLER(pause, PauseUI, Btn_Menu)),
             "MENU");
    localize(button(e, o, "BtnSettings", "SETTINGS", {kCentre, {0.0f, -210.0f}, {320.0f, 80.0f}},
                    ENG_HANDLER(pause, PauseUI, Btn_Settings), kQuietButton),
             "SETTINGS");
    // Back on the dialog takes the run up again, as a second press of the phone's back would expect.
    bindKey(o, eng::Key::Escape, ENG_HANDLER(pause, PauseUI, Btn_Resume));
    o.setActive(false);
    return o;
}

} // namespace

void placeRunScreens(const SceneContext& s, eng::Camera& eventCamera) {
    eng::GameObject& root = s.engine.createObject("UI");
    auto& registry = root.addComponent<UIControl>();
    registry.m_InGameUI = &inGameScreen(s, root);
    registry.m_LoseUI = &loseScreen(s, root);
    ghostMarker(s, root);
    steerHint(s, root);
    registry.m_EventCamera = &eventCamera;
    registry.m_Contents = &s.contents;
    registry.m_DataStorage = &s.data;
    root.addComponent<HoldPrompt>().Screen = &holdScreen(s, root);
    auto& pause = root.addComponent<PauseUI>();
    registry.m_PauseUI = &pauseScreen(s, root, pause);
    registry.m_SettingsUI = &placeSettingsScreen(s, root);
    // Under every screen's own back (the lose screen's, the dialog's): the run's.
    bindKey(root, eng::Key::Escape, ENG_HANDLER(pause, PauseUI, Open));
}

} // namespace Quarnel::Skyvane::Content
