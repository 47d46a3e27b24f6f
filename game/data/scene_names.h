#pragma once
// Every scene's name, in one place: content registers a builder under each, and screens, the
// command line and tests load them by it. A new scene adds its name here first.
namespace Quarnel::Skyvane {

inline constexpr const char* kMainMenuScene = "MainMenu";
// The first stage: where a new player starts and what the command line loads by default.
inline constexpr const char* kStageScene = "Stage1";

} // namespace Quarnel::Skyvane
