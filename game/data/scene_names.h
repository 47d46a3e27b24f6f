#pragma once
// Every scene's name, in one place: content registers a builder under each, and screens, the
// command line and tests load them by it. A new scene adds its name here first.
#include <array>

namespace Quarnel::Skyvane {

// Where the game opens: the splash hands over to the start menu on its own.
inline constexpr const char* kSplashScene = "Splash";
// The menu scene showing the start screen, and the same scene showing the main menu, where runs
// return to.
inline constexpr const char* kStartMenuScene = "StartMenu";
inline constexpr const char* kMainMenuScene = "MainMenu";
// Each stage's run scene, in catalogue order (content/stages.h gives stage i the i-th).
inline constexpr std::array<const char*, 4> kStageScenes{"Stage1", "Stage2", "Stage3", "Stage4"};
// The first stage: where a new player starts and what the command line loads by default.
inline constexpr const char* kStageScene = kStageScenes[0];
// The one scene every button of the level select starts.
inline constexpr const char* kLevelScene = "LevelDesign_Varnel";

// The result screens one after another, from the win screen on.
inline constexpr const char* kRewardsScene = "Rewards";
// Every screen widget and drawing helper on one screen, for screenshots.
inline constexpr const char* kGalleryScene = "UIGallery";
// The menu's bike with no screens: the browser build renders its home-screen icons from it.
inline constexpr const char* kIconScene = "Icon";

} // namespace Quarnel::Skyvane
