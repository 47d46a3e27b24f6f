#pragma once
// The scenes, registered by name. Each builder places objects in the order their start hooks
// must run: the player-data loader first, then the run controller, then what reads them.
#include <cstddef>

#include "content/library.h"
#include "content/palette.h"
#include "engine/core/engine.h"
#include "game/data/data_fwd.h"
#include "game/ui/level_results.h"

namespace eng {
class Camera;
} // namespace eng
namespace Quarnel::Skyvane::UI {
class FreeCoinUI;
class UIControl;
} // namespace Quarnel::Skyvane::UI

namespace Quarnel::Skyvane::Content {

struct StageLook;

// Shared assets and library as a scene builder finds them.
struct SceneContext {
    eng::Engine& engine;
    const Library& lib;
    DataAssets::Contents& contents;
    DataAssets::DataStorage& data;
};

void registerScenes(eng::Engine& engine);

// Which screen a menu scene shows first: the start screen after the splash, the main menu when a
// run returns to the menus.
// Icon: the menu's bike and road with no screen over them, for the home-screen icon.
enum class MenuOpening { StartScreen, MainMenu, Icon };

void buildSplashScene(const SceneContext& s);
void buildMenuScene(const SceneContext& s, MenuOpening opening);
// The run scene of catalogue stage `stage`, in that stage's look.
void buildStageScene(const SceneContext& s, std::size_t stage);
// The level select's scene: a run under a look of its own.
void buildLevelScene(const SceneContext& s);
// "UIGallery": the screen toolkit's widgets and helpers on one screen.
void buildGalleryScene(const SceneContext& s);

// Pieces both scenes use.
void placeDataLoader(const SceneContext& s);
void placeAudio(const SceneContext& s);
// A stage's light and fog, which the camera's clear colour matches (look.night).
void applyStageLighting(eng::Engine& engine, const StageLook& look);
// The first stage's: night-city light and fog.
void applyNightLighting(eng::Engine& engine);
eng::Camera& setUpCamera(eng::Camera& camera, const eng::Color& clearColor = Palette::kNight);
// The run's screens under one registry: the in-run display and the lose screen (hidden).
void placeRunScreens(const SceneContext& s, eng::Camera& eventCamera);
// The menu screens under one registry, with `opening` shown and the others hidden.
void placeMenuScreens(const SceneContext& s, eng::Camera& eventCamera, MenuOpening opening);
// The shops and the free-coins screen under `root` (hidden), registered in `registry`, with the
// ad controllers the free-coins screen needs (content/screens/shop_screens.cpp, free_coin_screen.cpp).
void placeShops(const SceneContext& s, UI::UIControl& registry, eng::GameObject& root);
// The settings screen under `root`, hidden (content/screens/settings_screen.cpp).
eng::GameObject& placeSettingsScreen(const SceneContext& s, eng::GameObject& root);
eng::GameObject& placeBikeShop(const SceneContext& s, eng::GameObject& root);
eng::GameObject& placeStageShop(const SceneContext& s, eng::GameObject& root);
UI::FreeCoinUI& placeFreeCoinScreen(const SceneContext& s, eng::GameObject& root);
void placeAdControllers(const SceneContext& s, UI::FreeCoinUI& freeCoins);
// The win, random-reward and reward-unlock screens and the no-network notice under `root`
// (hidden), registered in `registry`, with the flow that shows them: when a level's lost run
// is due its report, or at once (content/screens/result_screens.cpp).
UI::LevelResults& placeResultScreens(const SceneContext& s, UI::UIControl& registry, eng::GameObject& root,
                                     UI::LevelResults::Opening when);
// "Rewards": the result screens in turn, from the win screen on.
void buildRewardsScene(const SceneContext& s);

// `count` segments of template `t`, `length` apart from z = `firstZ`; returns the last one's part.
template <class Part>
Part* placeSegments(eng::Engine& e, const eng::ObjectTemplate& t, float firstZ, float length, int count) {
    Part* last = nullptr;
    for (int i = 0; i < count; ++i) {
        eng::GameObject& o = e.instantiate(t);
        o.transform().setPosition(eng::Vec3(0.0f, 0.0f, firstZ + length * static_cast<float>(i)));
        last = o.getComponent<Part>();
    }
    return last;
}

} // namespace Quarnel::Skyvane::Content
