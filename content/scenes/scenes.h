#pragma once
// The scenes, registered by name. Each builder places objects in the order their start hooks
// must run: the player-data loader first, then the run controller, then what reads them.
#include "content/library.h"
#include "game/data/data_fwd.h"

namespace eng {
class Camera;
class Engine;
} // namespace eng

namespace Quarnel::Skyvane::Content {

// Shared assets and library as a scene builder finds them.
struct SceneContext {
    eng::Engine& engine;
    const Library& lib;
    DataAssets::Contents& contents;
    DataAssets::DataStorage& data;
};

void registerScenes(eng::Engine& engine);

void buildStageScene(const SceneContext& s);
void buildMainMenuScene(const SceneContext& s);

// Pieces both scenes use.
void placeDataLoader(const SceneContext& s);
void placeAudio(const SceneContext& s);
// Night-city light and fog, matched by the camera's clear colour.
void applyNightLighting(eng::Engine& engine);
eng::Camera& setUpCamera(eng::Camera& camera);
// The run's screens under one registry: the in-run display and the lose screen (hidden).
void placeRunScreens(const SceneContext& s, eng::Camera& eventCamera);

} // namespace Quarnel::Skyvane::Content
