/*
 * Loads Stage1 with an in-memory store and runs one frame before the test body, so tests begin
 * with a live run. They reach the run through the static controller pointer, change its fields or
 * the shared DataStorage, step the engine and read the results back.
 */
#pragma once
// A stage scene on the headless engine, with handles on what the run tests read.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/runtime/headless.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/storage_module.h"
#include "game/data/data_storage.h"
#include "game/run/game_control.h"
#include "game/ui/ui_control.h"

struct RunFixture : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;
    // Not owned: SetUp hands the store over through the options and keeps this pointer to inspect
    // what was saved.
    eng::MemoryStore* store = nullptr;

    void SetUp() override {
        eng::HeadlessOptions options;
        auto owned = std::make_unique<eng::MemoryStore>();
        store = owned.get();
        options.store = std::move(owned);
        engine = eng::makeHeadlessEngine(std::move(options));
        registerContent(*engine);
        engine->loadScene("Stage1");
        engine->frame();
    }
    // HoldLife is static and outlives the fixture; left set, it would carry over into later tests.
    void TearDown() override { GameControl::HoldLife = false; }

    GameControl& run() const { return *GameControl::CurrentGameCotntrol; }
    Quarnel::Skyvane::DataAssets::DataStorage& data() const {
        return engine->assets().get<Quarnel::Skyvane::DataAssets::DataStorage>();
    }
    bool hudShown() const {
        auto* ui = Quarnel::Skyvane::UI::UIControl::Current();
        return ui && ui->m_InGameUI && ui->m_InGameUI->activeSelf();
    }
    bool loseShown() const {
        auto* ui = Quarnel::Skyvane::UI::UIControl::Current();
        return ui && ui->m_LoseUI && ui->m_LoseUI->activeSelf();
    }
    // Frames until the run is in `state`, at most `limit`; the count taken.
    int runUntil(GameStates state, int limit) {
        // Returns 0 if the state already holds. A result equal to `limit` does not tell success
        // from timeout, so check the state afterwards.
        int n = 0;
        while (run().GameState != state && n < limit) {
            engine->frame();
            ++n;
        }
        return n;
    }
    std::size_t countNamed(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& o : engine->objects()) {
            if (!o->destroyed() && o->name().rfind(prefix, 0) == 0) ++n;
        }
        return n;
    }
};
