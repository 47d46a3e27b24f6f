// The result screens a level ends on: the win screen, the random reward, the reward unlock, and
// the no-network notice over them, with the flow that leads from one to the next.
#include <string>

#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/screens/ui_kit.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/free_coin_ui.h"
#include "game/ui/level_results.h"
#include "game/ui/random_reward_ui.h"
#include "game/ui/reward_unock_ui.h"
#include "game/ui/ui_control.h"
#include "game/ui/win_ui.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::TextAnchor;
using eng::Vec2;
using namespace Anchor;
using namespace Quarnel::Skyvane::UI;

constexpr eng::Color kDim{0.0f, 0.0f, 0.05f, 0.86f};

// A burst of flat particles, drawn over what came before it on the screen.
eng::ParticleBurst& burst(const SceneContext& s, eng::GameObject& screen, const char* name, const eng::Color& color,
                          int count, const Place& p) {
    // The object becomes the screen's next child, so a burst has to be made after the widgets it
    // should cover.
    eng::GameObject& o = makeChild(s.engine, screen, name);
    place(o, p);
    auto& b = o.addComponent<eng::ParticleBurst>();
    // The cap is twice the count: the 60-particle confetti may hold 120, which leaves room for a
    // second burst while the first is still showing.
    b.setMaxParticles(2 * count);
    b.count = count;
    b.color = color;
    b.texture = s.lib.looks.glow;
    return b;
}

eng::GameObject& winScreen(const SceneContext& s, eng::GameObject& root, LevelResults& flow) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("WinUI"));
    // Back goes on, as the screen's own button does.
    bindKey(o, eng::Key::Escape, ENG_HANDLER(flow, LevelResults, BtnWinContinue));
    backdrop(e, o, kDim);
    auto& ui = o.addComponent<WinUI>();
    // What the run was and what it banked: a lost run is never called complete.
    localize(label(e, o, "Title", "RUN OVER", {kCentre, {0.0f, 250.0f}, {600.0f, 80.0f}}, 64, TextAnchor::MiddleCenter,
                   Palette::kGold),
             "RUN_OVER");
    ui.m_Level = &localize(label(e, o, "Level", "DUSK CITY LEVEL", {kCentre, {0.0f, 184.0f}, {600.0f, 48.0f}}, 34,
                                 TextAnchor::MiddleCenter, Palette::kRailGlow),
                           "LEVEL_DUSK");
    ui.m_Reward = &localize(label(e, o, "Reward", "GOLD BANKED", {kCentre, {0.0f, 134.0f}, {600.0f, 44.0f}}, 30,
                                  TextAnchor::MiddleCenter, Palette::kWhite),
                            "GOLD_BANKED");
    // Each heap carries its share of the banked gold; as many heaps as there are pieces, up to three.
    for (int i = 0; i < WinUI::kHiddenGold; ++i) {
        const float x = 190.0f * static_cast<float>(i - 1);
        eng::Image& heap = picture(e, o, "Gold" + std::to_string(i), s.lib.looks.art.goldHeap,
                                   {kCentre, {x, 40.0f}, {130.0f, 130.0f}});
        ui.m_GoldImages.push_back(&heap);
        flow.HeapGold.push_back(&label(e, heap.gameObject(), "Share", "", {kBottom, {0.0f, -6.0f}, {150.0f, 40.0f}}, 30,
                                       TextAnchor::MiddleCenter, Palette::kWhite));
    }
    picture(e, o, "CoinIcon", s.lib.looks.coinSprite, {kCentre, {-70.0f, -92.0f}, {52.0f, 52.0f}});
    flow.BankedGold = &label(e, o, "BankedGold", "0", {kCentre, {40.0f, -92.0f}, {160.0f, 60.0f}}, 50,
                             TextAnchor::MiddleCenter, Palette::kGold);
    ui.m_Continue = &localize(button(e, o, "BtnContinue", "CONTINUE", {kCentre, {-170.0f, -200.0f}, {300.0f, 76.0f}},
                                     ENG_HANDLER(flow, LevelResults, BtnWinContinue)),
                              "CONTINUE");
    ui.m_WatchVideo =
        &localize(button(e, o, "BtnWatchVideo", "WATCH VIDEO", {kCentre, {170.0f, -200.0f}, {300.0f, 76.0f}},
                         ENG_HANDLER(flow, LevelResults, BtnWinWatchVideo)),
                  "WATCH_VIDEO");
    ui.m_Particles = {&burst(s, o, "Confetti", Palette::kNeonPink, 60, {kCentre, {0.0f, 200.0f}, {10.0f, 10.0f}}),
                      &burst(s, o, "GoldSparks", Palette::kGold, 40, {kCentre, {0.0f, -10.0f}, {10.0f, 10.0f}})};
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    o.setActive(false);
    return o;
}

eng::GameObject& randomRewardScreen(const SceneContext& s, eng::GameObject& root, LevelResults& flow) {
    eng::Engine& e = s.engine;
    const ScreenArt& art = s.lib.looks.art;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("RandomRewardUI"));
    // Back goes on, as the screen's own button does.
    bindKey(o, eng::Key::Escape, ENG_HANDLER(flow, LevelResults, BtnRewardContinue));
    backdrop(e, o, kDim);
    auto& ui = o.addComponent<RandomRewardUI>();
    localize(label(e, o, "Title", "OPEN THREE BOXES", {kCentre, {0.0f, 280.0f}, {600.0f, 70.0f}}, 48, TextAnchor::MiddleCenter,
          Palette::kGold), "OPEN_THREE_BOXES");
    for (int k = 0; k < RandomRewardUI::kOpenable; ++k) {
        // The lights fill in reading order, so they run right to left in Persian.
        ui.m_GoldImages.push_back(
            &mirrorInRtl(picture(e, o, "Counter" + std::to_string(k), art.counterOff,
                                 {kCentre, {56.0f * static_cast<float>(k - 1), 210.0f}, {44.0f, 44.0f}})));
    }
    for (int i = 0; i < RandomRewardUI::kBoxes; ++i) {
        // Title, counters, the grid and CONTINUE share the 652 units a phone shows on its short side.
        const Vec2 at(140.0f * static_cast<float>(i % 3 - 1), 100.0f - 140.0f * static_cast<float>(i / 3));
        eng::GameObject& cell = makeChild(e, o, "Box" + std::to_string(i));
        place(cell, {kCentre, at, {130.0f, 130.0f}});
        cell.addComponent<eng::Button>().bind(
            eng::handler(ui, "RandomRewardUI.Btn_Reward", [i](RandomRewardUI& r) { r.Btn_Reward(i); }));
        ui.m_RewardBoxes.push_back(&picture(e, cell, "Closed", art.box, {kCentre, {0.0f, 0.0f}, {122.0f, 122.0f}}));
        eng::Image& reward = picture(e, cell, "Reward", art.rewards[0], {kCentre, {0.0f, 0.0f}, {104.0f, 104.0f}});
        ui.m_RewardImages.push_back(&reward);
        // The prize in gold, just under the picture the box reveals.
        ui.PrizeTexts.push_back(&label(e, reward.gameObject(), "Prize", "", {kBottom, {0.0f, -14.0f}, {120.0f, 40.0f}},
                                       32, TextAnchor::MiddleCenter, Palette::kWhite));
    }
    ui.m_GoldSprites = {&art.counterOff, &art.counterOn};
    for (const eng::Sprite& r : art.rewards) {
        ui.m_RewardSprites.push_back(&r);
        ui.m_RewardSprites_En.push_back(&r);
    }
    ui.m_BtnContinue = &localize(button(e, o, "BtnContinue", "CONTINUE", {kCentre, {0.0f, -288.0f}, {280.0f, 68.0f}},
                               ENG_HANDLER(flow, LevelResults, BtnRewardContinue)), "CONTINUE")
                            .gameObject();
    ui.m_Particles = {&burst(s, o, "BoxBurst", Palette::kSpark, 36, {kCentre, {0.0f, 0.0f}, {10.0f, 10.0f}}),
                      &burst(s, o, "CounterBurst", Palette::kGold, 20, {kCentre, {0.0f, 0.0f}, {10.0f, 10.0f}})};
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    o.setActive(false);
    return o;
}

eng::GameObject& rewardUnlockScreen(const SceneContext& s, eng::GameObject& root, LevelResults& flow) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("RewardUnlockUI"));
    // Back goes on, as the screen's own button does.
    bindKey(o, eng::Key::Escape, ENG_HANDLER(flow, LevelResults, BtnUnlockContinue));
    backdrop(e, o, kDim);
    auto& ui = o.addComponent<RewardUnockUI>();
    localize(label(e, o, "Title", "REWARD UNLOCKED", {kCentre, {0.0f, 230.0f}, {600.0f, 90.0f}}, 68, TextAnchor::MiddleCenter,
          Palette::kLiftGreen), "REWARD_UNLOCKED");
    picture(e, o, "Gold", s.lib.looks.art.goldHeap, {kCentre, {0.0f, 100.0f}, {150.0f, 150.0f}});
    // The sum the boxes paid, written as the screen opens.
    picture(e, o, "CoinIcon", s.lib.looks.coinSprite, {kCentre, {-70.0f, -30.0f}, {60.0f, 60.0f}});
    ui.m_CoinAmount = &label(e, o, "CoinAmount", "0", {kCentre, {40.0f, -30.0f}, {160.0f, 64.0f}}, 52,
                             TextAnchor::MiddleCenter, Palette::kGold);
    localize(label(e, o, "Added", "ADDED TO YOUR GOLD", {kCentre, {0.0f, -100.0f}, {600.0f, 44.0f}}, 30,
                   TextAnchor::MiddleCenter, Palette::kWhite),
             "ADDED_TO_GOLD");
    ui.m_Continue = &localize(button(e, o, "BtnContinue", "CONTINUE", {kCentre, {-170.0f, -200.0f}, {300.0f, 76.0f}},
                            ENG_HANDLER(flow, LevelResults, BtnUnlockContinue)), "CONTINUE");
    ui.m_WatchVideo =
        &localize(button(e, o, "BtnWatchVideo", "WATCH VIDEO", {kCentre, {170.0f, -200.0f}, {300.0f, 76.0f}},
                         ENG_HANDLER(flow, LevelResults, BtnUnlockWatchVideo)),
                  "WATCH_VIDEO");
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    o.setActive(false);
    return o;
}

eng::GameObject& noNetworkNotice(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("NoNetworkUI"));
    // Along the bottom edge, under every result screen's buttons and boxes even on a short
    // landscape screen, so it covers nothing that is read or pressed; opaque, so nothing shows
    // through its words.
    eng::GameObject& panel = makeChild(e, o, "Panel");
    place(panel, {kBottom, {0.0f, 6.0f}, {620.0f, 68.0f}});
    panel.addComponent<eng::Image>().color = eng::Color{0.45f, 0.05f, 0.08f, 1.0f};
    localize(label(e, panel, "Text", "NO NETWORK - CONNECT AND TRY AGAIN", {kCentre, {0.0f, 0.0f}, {600.0f, 60.0f}}, 28,
                   TextAnchor::MiddleCenter, Palette::kWhite),
             "NO_NETWORK");
    o.setActive(false);
    return o;
}

} // namespace

LevelResults& placeResultScreens(const SceneContext& s, UIControl& registry, eng::GameObject& root,
                                 LevelResults::Opening when) {
    auto& flow = s.engine.createObject("LevelResults").addComponent<LevelResults>();
    flow.When = when;
    flow.m_DataStorage = &s.data;
    registry.m_WinUI = &winScreen(s, root, flow);
    registry.m_RandomRewardUI = &randomRewardScreen(s, root, flow);
    registry.m_RewardUnlockUI = &rewardUnlockScreen(s, root, flow);
    registry.m_NoNetworkUI = &noNetworkNotice(s, root);
    return flow;
}

void buildRewardsScene(const SceneContext& s) {
    eng::Engine& e = s.engine;
    applyNightLighting(e);
    placeDataLoader(s);
    eng::GameObject& cameraObject = e.createObject("MainCamera");
    eng::Camera& camera = setUpCamera(cameraObject.addComponent<eng::Camera>());
    placeAudio(s);
    eng::GameObject& root = e.createObject("UI");
    auto& registry = root.addComponent<UIControl>();
    registry.m_EventCamera = &camera;
    registry.m_Contents = &s.contents;
    registry.m_DataStorage = &s.data;
    // Its watch-video buttons lead to the free-coins offer, as over the main menu.
    UI::FreeCoinUI& freeCoins = placeFreeCoinScreen(s, root);
    registry.m_AddCoinUI = &freeCoins.gameObject();
    placeAdControllers(s, freeCoins);
    placeResultScreens(s, registry, root, LevelResults::Opening::AtOnce);
}

} // namespace Quarnel::Skyvane::Content
