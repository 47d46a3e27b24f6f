#pragma once
// A headless game with its content and the replay director, and a line per frame of what a run
// shows and does, to compare runs frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/audio/null/null_backend.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/runtime/headless.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/storage_module.h"
#include "game/bike/bike.h"
#include "game/data/data_storage.h"
#include "game/replay/replay_director.h"
#include "game/run/game_control.h"

struct ReplayFixture : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;
    eng::MemoryStore* store = nullptr;
    Quarnel::Skyvane::Replay::ReplayDirector* director = nullptr;

    void SetUp() override { start(); }
    void TearDown() override { GameControl::HoldLife = false; }

    // A fresh game on a `width` x `height` screen; `entries` seed its store.
    void start(const std::vector<std::pair<std::string, std::string>>& entries = {}, int width = 1280,
               int height = 720) {
        engine.reset();
        eng::HeadlessOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        auto owned = std::make_unique<eng::MemoryStore>();
        store = owned.get();
        for (const auto& [k, v] : entries) store->setString(k, v);
        options.store = std::move(owned);
        engine = eng::makeHeadlessEngine(std::move(options));
        registerContent(*engine);
        director = &engine->addModule<Quarnel::Skyvane::Replay::ReplayDirector>(*engine, "test");
        engine->random().initState(7);
    }

    Quarnel::Skyvane::DataAssets::DataStorage& data() const {
        return engine->assets().get<Quarnel::Skyvane::DataAssets::DataStorage>();
    }

    // Steering both ways, a hop and a flip: enough for a run that is not the idle one.
    static eng::ScriptedInput steering(std::uint64_t from) {
        eng::ScriptedInput s;
        for (std::uint64_t f = from + 200; f < from + 3000; f += 140) {
            const eng::Key k = (f / 140) % 2 ? eng::Key::LeftArrow : eng::Key::RightArrow;
            s.keyDown(f, k).keyUp(f + 50, k);
        }
        s.keyDown(from + 400, eng::Key::Space).keyUp(from + 401, eng::Key::Space);
        s.keyDown(from + 700, eng::Key::LeftControl).keyUp(from + 702, eng::Key::LeftControl);
        s.touchDown(from + 900, {1000.0f, 300.0f}).touchUp(from + 960);
        return s;
    }

    // What the frame left: the run's state, the bike, the objects and the sounds started.
    std::string line() const { return runLine() + " #" + std::to_string(engine->objectCount()) + soundsLine(); }

    // The run alone: its clock, state, speed, life, score, gold, the bike and the spawn clock.
    std::string runLine() const {
        char buf[512];
        const GameControl* c = GameControl::CurrentGameCotntrol;
        const Bike* b = Bike::CurrentPlayerBike;
        const eng::Vec3 p = b ? b->transform().position() : eng::Vec3(0.0f);
        const eng::Quat q = b ? b->transform().rotation() : eng::Quat();
        std::snprintf(buf, sizeof buf, "%s %a %d %a %d %d %d %a %a %a %a %a %a", engine->activeScene().c_str(),
                      engine->time().time, c ? static_cast<int>(c->GameState) : -1, c ? c->GameSpeed : 0.0f,
                      c ? c->Life : 0, data().Score, data().TempGold, p.x, p.y, q.z, q.w, c ? c->LastSpawnZ : 0.0f,
                      engine->time().deltaTime);
        return buf;
    }

    // Sounds started since the last line (a scene left stops its own, which is no part of the
    // next run).
    std::string soundsLine() const {
        std::string out;
        const auto& sounds = eng::headlessAudio(*engine).events();
        for (std::size_t i = soundsSeen_; i < sounds.size(); ++i) {
            if (sounds[i].kind != eng::AudioEvent::Kind::Stop) out += " " + sounds[i].clip;
        }
        soundsSeen_ = sounds.size();
        return out;
    }

    // Frames while `go` holds (at most `limit`), a line each.
    template <class Go>
    std::vector<std::string> ride(int limit, Go go) {
        std::vector<std::string> lines;
        soundsSeen_ = eng::headlessAudio(*engine).events().size();
        for (int i = 0; i < limit && go(); ++i) {
            engine->frame();
            lines.push_back(line());
        }
        return lines;
    }

    // A run of Stage1 from its load, steered, until it is lost.
    std::vector<std::string> loseARun(const char* scene = "Stage1") {
        auto& input = engine->module<eng::Input>();
        input.setScript(steering(engine->time().frameCount + 1));
        soundsSeen_ = eng::headlessAudio(*engine).events().size();
        engine->loadScene(scene);
        engine->frame();
        std::vector<std::string> lines{line()};
        const auto more = ride(30000, [&] { return director->recording(); });
        lines.insert(lines.end(), more.begin(), more.end());
        input.clearScript();
        return lines;
    }

private:
    mutable std::size_t soundsSeen_ = 0;
};
