/*
 * Drives one run from its reset to its loss. start() zeroes the run's score and gold in the shared
 * data storage, creates the chosen bike and enters GoBehind; after that update() extends the track
 * first and lets the current state decide the rest. Scoring waits for Game, and the loss adds the
 * run's gold to the stored total before saving. m_DataStorage and m_Contents are used without a
 * null check, so both must be set before start() runs.
 */
#include "game/run/game_control.h"

#include <string>

#include "engine/audio/source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/saturate.h"
#include "game/audio/music_player.h"
#include "game/audio/sound_gallery.h"
#include "game/bike/bike.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"
#include "game/track/background_part.h"
#include "game/track/road_part.h"
#include "game/ui/ui_control.h"

using Quarnel::Skyvane::UI::setScreenShown;
using Quarnel::Skyvane::UI::UIControl;

GameControl* GameControl::CurrentGameCotntrol = nullptr;
bool GameControl::HoldLife = false;

namespace {
// Segments are added while the newest one's end has come this close.
constexpr float kStreamAheadZ = 200.0f;

// Takes the screen as a member pointer, so it is looked up only once a UI is known to exist;
// without one the call does nothing.
void showScreen(eng::Ref<eng::GameObject> UIControl::*screen, bool shown) {
    if (UIControl* ui = UIControl::Current()) setScreenShown(ui->*screen, shown);
}
} // namespace

float GameControl::runTime() const { return static_cast<float>(engine().time().time); }

void GameControl::awake() { CurrentGameCotntrol = this; }

void GameControl::onDestroy() {
    // A newer controller may have taken the pointer in awake() before this one is destroyed; its
    // claim must stay.
    if (CurrentGameCotntrol == this) CurrentGameCotntrol = nullptr;
}

void GameControl::start() {
    GameSpeed = 50.0f;
    LastSpawnZ = 20.0f;
    m_DataStorage->Score = 0;
    m_DataStorage->TempGold = 0;
    // Copied now because TestLoss may overwrite HighScore.
    HighScoreAtStart = m_DataStorage->HighScore;
    Life = 5;
    TravelCounter = 0.0f;
    MaxRoadZ = 140.0f;
    StartState(GameStates::GoBehind);
    SoundGallery::PlaySound("BikeStart1");
    showScreen(&UIControl::m_InGameUI, false);

    const auto& bikes = m_Contents->m_PlayerBikes;
    int index = m_DataStorage->Bikenum;
    if (index < 0 || index >= static_cast<int>(bikes.size())) {
        // The loader already mends stored values; this guards one written in memory since.
        eng::logError("Bikenum " + std::to_string(index) + " is outside the catalogue; riding bike 0");
        // Only the local index changes, the stored Bikenum stays. An empty catalogue also lands
        // here, and the check below then creates no bike.
        index = 0;
    }
    if (!bikes.empty() && bikes[static_cast<std::size_t>(index)].m_Prefab) {
        eng::GameObject& bike = engine().instantiate(*bikes[static_cast<std::size_t>(index)].m_Prefab);
        bike.transform().setPosition(eng::Vec3(0.0f, -5.0f, 0.0f));
    }
    if (Bike* bike = Bike::CurrentPlayerBike) {
        bike->InitLifeBar();
        // Replaces the 5 set above, which holds only when there is no current bike.
        Life = bike->MaxLife;
    }

    LevelMaxSpawn = {3, 3, 6, 10, 10, 15, 15, 15, 15, 15};
    SpawnArrayCounter = 0;
    LevelSpawnCounter = 0;
    SpawnLevel = 0;
    // Called last, once the table and the counters it starts from are reset.
    UpdateSpawnLevel();
}

namespace {
// Chains one new segment at the newest one's end point once that end has come close enough.
// At most one a call: a long frame must not flood the road.
template <class Part>
void streamNext(eng::Engine& engine, eng::Ref<Part>& last, const std::vector<const eng::ObjectTemplate*>& prefabs) {
    Part* part = last.get();
    if (!part || !part->EndPoint || prefabs.empty() || !prefabs[0]) return;
    const eng::Vec3 end = part->EndPoint->position();
    // An end at exactly 200 still gets a new segment; one at 201 waits until it has come closer.
    if (end.z > kStreamAheadZ) return;
    eng::GameObject& o = engine.instantiate(*prefabs[0]);
    o.transform().setPosition(end);
    last.reset(o.getComponent<Part>());
}
} // namespace

void GameControl::StreamSegments() {
    streamNext(engine(), LastRoadPart, RoadPartPrefabs);
    streamNext(engine(), LastBackgroundPart, BackgroundPartPrefabs);
}

void GameControl::update() {
    // Runs in every state, so the track keeps growing through the intro and after a loss.
    StreamSegments();
    switch (GameState) {
    case GameStates::Preview:
        if (runTime() > GameStateStartTime + 2.0f) StartState(GameStates::GoBehind);
        break;
    case GameStates::GoBehind:
        if (runTime() > GameStateStartTime + 3.0f) {
            showScreen(&UIControl::m_InGameUI, true);
            StartState(GameStates::Game);
        }
        break;
    case GameStates::Game:
        CountScore();
        UpdateGameplay();
        // Last, so a point counted this frame is in the score that is compared with the best.
        TestLoss();
        break;
    case GameStates::Lose:
        // Loses half its value per second, in proportion to the step: at 50 with a 0.02 s step it
        // drops by 0.5 to 49.5.
        GameSpeed = GameSpeed + engine().time().deltaTime * -0.5f * GameSpeed;
        break;
    default:
        break;
    }
}

void GameControl::CountScore() {
    // At speed 50 this gains 10 a second. With 0.03 s steps it goes 0.3, 0.6, 0.9, 1.2: a point on
    // the fourth frame, and the 0.2 over is dropped. A frame gives one point at most.
    ScoreDelay += GameSpeed * 0.2f * engine().time().deltaTime;
    if (ScoreDelay >= 1.0f) {
        m_DataStorage->Score = eng::addSaturated(m_DataStorage->Score, 1);
        ScoreDelay = 0.0f;
    }
}

void GameControl::TestLoss() {
    if (Life > 0) return;
    // Leaving Game first means update() does not come back here, so the gold is added once per
    // loss.
    StartState(GameStates::Lose);
    if (MusicPlayer* music = MusicPlayer::Current; music && music->MyAudio) music->MyAudio->stop();
    showScreen(&UIControl::m_LoseUI, true);
    showScreen(&UIControl::m_InGameUI, false);
    m_DataStorage->Gold = eng::addSaturated(m_DataStorage->Gold, m_DataStorage->TempGold);
    if (m_DataStorage->HighScore < m_DataStorage->Score) m_DataStorage->HighScore = m_DataStorage->Score;
    m_DataStorage->SaveData();
}

void GameControl::StartState(GameStates state) {
    GameState = state;
    GameStateStartTime = runTime();
}

void GameControl::InitGame() {
    GameSpeed = 50.0f;
    m_DataStorage->Score = 0;
    m_DataStorage->TempGold = 0;
    MusicPlayer* music = MusicPlayer::Current;
    SoundGallery* gallery = SoundGallery::MainSoundGallery;
    if (music && music->MyAudio && gallery) {
        auto it = gallery->SoundList.find("Music1");
        if (it != gallery->SoundList.end()) {
            music->MyAudio->setClip(it->second);
            music->MyAudio->play();
        } else {
            eng::logError("sound table has no \"Music1\"");
        }
    }
    if (Bike* bike = Bike::CurrentPlayerBike) bike->InitLifeBar();
    // The state change goes to the current controller, which need not be this one.
    if (GameControl* current = CurrentGameCotntrol) current->StartState(GameStates::GoBehind);
}

// Held apart from Gold until TestLoss adds it; start() and InitGame() set it back to zero.
void GameControl::GiveGold() { m_DataStorage->TempGold = eng::addSaturated(m_DataStorage->TempGold, 1); }

void GameControl::GiveScore() {
    if (ScoreTextPrefab) {
        if (Bike* bike = Bike::CurrentPlayerBike) {
            eng::GameObject& text = engine().instantiate(*ScoreTextPrefab);
            text.transform().setPosition(bike->transform().position());
        }
    }
    // The points are given even when no text or bike exists to show them.
    m_DataStorage->Score = eng::addSaturated(m_DataStorage->Score, 10);
}
