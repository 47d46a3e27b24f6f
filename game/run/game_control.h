#pragma once
// The run controller: owns the current run's state machine, score, speed, segment streaming and
// the spawn scheduler. Its operations are split by concern across game_control_*.cpp files.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/data_fwd.h"
#include "game/run/game_states.h"
#include "game/run/road_objects.h"
#include "game/run/spawn_types.h"

namespace eng {
struct ObjectTemplate;
}
class RoadPart;
class BackgroundPart;
class Gate;
class GateSwitch;

class GameControl : public eng::Component {
public:
    static GameControl* CurrentGameCotntrol;
    // A test setting: the run's life never falls (the bike skips its life loss); nothing else changes.
    static bool HoldLife;

    float GameSpeed = 1.0f;
    eng::Ref<RoadPart> LastRoadPart;
    eng::Ref<BackgroundPart> LastBackgroundPart;
    std::vector<const eng::ObjectTemplate*> RoadPartPrefabs;
    std::vector<const eng::ObjectTemplate*> BackgroundPartPrefabs;
    std::vector<const eng::ObjectTemplate*> RoadObjectPrefabs;
    std::vector<const eng::ObjectTemplate*> PickupPrefabs;
    const eng::ObjectTemplate* ScoreTextPrefab = nullptr;
    float MaxRoadZ = 21.0f;
    float LastSpawnZ = 0.0f;
    GameStates GameState = GameStates::None;
    float GameStateStartTime = 0.0f;
    int Life = 3;
    // The stored best as the run started, before its loss may raise it: what a new best beats.
    int HighScoreAtStart = 0;
    float ScoreDelay = 0.0f;
    float TravelCounter = 0.0f;
    std::vector<SpawnTypes> SpawnArray = std::vector<SpawnTypes>(10, SpawnTypes::BlockA);
    int SpawnArrayCounter = 0;
    int LevelSpawnCounter = 0;
    int SpawnLevel = 0;
    std::vector<int> LevelMaxSpawn;
    Quarnel::Skyvane::DataAssets::Contents* m_Contents = nullptr;
    Quarnel::Skyvane::DataAssets::DataStorage* m_DataStorage = nullptr;

    // Hooks (game_control.cpp).
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Run states and rewards (game_control.cpp).
    void StartState(GameStates state);
    void InitGame();
    void GiveGold();
    void GiveScore();

    // Gameplay tick (game_control_gameplay.cpp) and spawn levels (game_control_levels.cpp).
    void UpdateGameplay();
    void UpdateSpawnLevel();

    // Spawners (game_control_spawners.cpp). SpawnOnLane places any road object on a lane the way
    // its row in road_objects.h says (on the wall, or on the axis turned to the lane); the named
    // spawners are the patterns' operations.
    eng::GameObject* SpawnOnLane(RoadObject kind, float zPos, int lane);
    void SpawnRoadBlockOnLane(float zPos, int Lane);
    void SpawnRoadBlockA(float zPos, int count);
    void SpawnLiftPadOnLane(float zPos, int lane);
    void SpawnTrainOnLane(float zPos, int Lane);
    GateSwitch* SpawnSwitchOnLane(float zPos, int Lane);
    Gate* SpawnGate(float zPos);
    void SpawnGear(float zPos);
    void SpawnLaserOnLane(float zPos, int lane);
    void SpawnLaser(float zPos);
    void SpawnGoldOnLane(float zPos, int Lane);
    void SpawnGoldLine(float zPos, int count, int lane);
    void SpawnTrainA(float zPos, int count);
    void SpawnRoadBlockLine(float zPos);
    void SpawnRoadBlockB(float zPos);
    void SpawnLiftPad(float zPos);
    void SpawnGold(float zPos, int count);
    void SpawnGoldCurve(float zPos);

protected:
    // Shared by the start hook and the menu controller's own frame hook.
    void StreamSegments();
    float runTime() const;

private:
    void CountScore();
    void TestLoss();
};
