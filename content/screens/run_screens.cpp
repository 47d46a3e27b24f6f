// The run's screens under the scene's registry: the in-run display (score, gold, buttons) and
// the lose screen, hidden until the run is lost.
#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/screens/ui_kit.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/lose_ui.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::TextAnchor;
using eng::Vec2;
using namespace Quarnel::Skyvane::UI;

constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};

eng::GameObject& inGameScreen(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, "InGameUI", 0);
    auto& ui = o.addComponent<InGameUI>();
    ui.m_ScoreText = &label(e, o, "ScoreText", "0", {kTop, {0.0f, -18.0f}, {640.0f, 60.0f}}, 44,
                            TextAnchor::UpperCenter, Palette::kWhite);
    ui.m_Gold = &s.lib.looks.coinSprite;
    picture(e, o, "GoldIcon", s.lib.looks.coinSprite, {kTopRight, {-24.0f, -22.0f}, {48.0f, 48.0f}});
    ui.m_GoldText = &label(e, o, "GoldText", "0", {kTopRight, {-84.0f, -18.0f}, {240.0f, 60.0f}}, 44,
                           TextAnchor::UpperRight, Palette::kGold);
    ui.m_SpeedText = &label(e, o, "SpeedText", "", {{0.0f, 0.0f}, {24.0f, 18.0f}, {300.0f, 40.0f}}, 26,
                            TextAnchor::LowerLeft, Palette::kRailGlow);
    ui.m_Back = &button(e, o, "BtnBack", "MENU", {kTopLeft, {20.0f, -20.0f}, {140.0f, 56.0f}},
                        ENG_HANDLER(ui, InGameUI, BtnBack));
    localize(caption(*ui.m_Back), "MENU");
    localize(caption(button(e, o, "BtnRestart", "RESTART", {kTopLeft, {176.0f, -20.0f}, {180.0f, 56.0f}},
                            ENG_HANDLER(ui, InGameUI, BtnRestart))),
             "RESTART");
    ui.m_Skip = &button(e, o, "BtnSkip", "SKIP", {kBottomRight, {-20.0f, 20.0f}, {120.0f, 50.0f}},
                        ENG_HANDLER(ui, InGameUI, BtnSkip));
    localize(caption(*ui.m_Skip), "SKIP");
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    return o;
}

eng::GameObject& loseScreen(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, "LoseUI", 1);
    backdrop(e, o, eng::Color{0.0f, 0.0f, 0.05f, 0.62f});
    auto& ui = o.addComponent<LoseUI>();
    localize(label(e, o, "Title", "CRASHED", {kCentre, {0.0f, 190.0f}, {800.0f, 90.0f}}, 72,
                   TextAnchor::MiddleCenter, Palette::kBarrierRed),
             "CRASHED");
    localize(label(e, o, "ScoreCaption", "SCORE", {kCentre, {-170.0f, 80.0f}, {300.0f, 40.0f}}, 30,
                   TextAnchor::MiddleCenter, Palette::kRailGlow),
             "SCORE");
    ui.m_ScoreText = &label(e, o, "ScoreText", "0", {kCentre, {-170.0f, 20.0f}, {300.0f, 70.0f}}, 60,
                            TextAnchor::MiddleCenter, Palette::kWhite);
    localize(label(e, o, "GoldCaption", "GOLD", {kCentre, {170.0f, 80.0f}, {300.0f, 40.0f}}, 30,
                   TextAnchor::MiddleCenter, Palette::kRailGlow),
             "GOLD");
    ui.m_GemText = &label(e, o, "GemText", "0", {kCentre, {170.0f, 20.0f}, {300.0f, 70.0f}}, 60,
                          TextAnchor::MiddleCenter, Palette::kGold);
    localize(caption(button(e, o, "BtnRetry", "RETRY", {kCentre, {-130.0f, -120.0f}, {220.0f, 70.0f}},
                            ENG_HANDLER(ui, LoseUI, Retry))),
             "RETRY");
    localize(caption(button(e, o, "BtnExit", "MENU", {kCentre, {130.0f, -120.0f}, {220.0f, 70.0f}},
                            ENG_HANDLER(ui, LoseUI, Exit))),
             "MENU");
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    o.setActive(false);
    return o;
}

} // namespace

void placeRunScreens(const SceneContext& s, eng::Camera& eventCamera) {
    eng::GameObject& root = s.engine.createObject("UI");
    auto& registry = root.addComponent<UIControl>();
    registry.m_InGameUI = &inGameScreen(s, root);
    registry.m_LoseUI = &loseScreen(s, root);
    registry.m_EventCamera = &eventCamera;
    registry.m_Contents = &s.contents;
    registry.m_DataStorage = &s.data;
}

} // namespace Quarnel::Skyvane::Content
