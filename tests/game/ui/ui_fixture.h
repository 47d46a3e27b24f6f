#pragma once
// Headless engines for the screen and content tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/audio/audio.h"
#include "engine/audio/null/null_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/headless.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"

namespace ui_test {

// "Distance" as the in-run display labels the score, spelled out byte by byte: two spaces, a
// colon, a space, then U+FE96 U+FED3 U+FE8E U+FEB4 U+FEE3 in UTF-8.
inline const std::string kScoreLabel = "  : \xEF\xBA\x96\xEF\xBB\x93\xEF\xBA\x8E\xEF\xBA\xB4\xEF\xBB\xA3";

inline std::size_t errorCount(const eng::LogCapture& log) {
    std::size_t n = 0;
    for (const eng::LogLine& l : log.lines()) n += l.level == eng::LogLevel::Error ? 1 : 0;
    return n;
}

inline std::string errorsOf(const eng::LogCapture& log) {
    std::string all;
    for (const eng::LogLine& l : log.lines()) {
        if (l.level == eng::LogLevel::Error) all += l.text + "\n";
    }
    return all;
}

// The shown buttons a touch can reach in the last frame, by handler name.
inline std::vector<std::string> reachableHandlers(const eng::Engine& engine) {
    std::vector<std::string> out;
    const eng::UI* ui = engine.findModule<eng::UI>();
    if (!ui) return out;
    for (const eng::UI::ButtonRect& b : ui->laidOutButtons()) {
        const eng::Button* button = b.button.get();
        if (button && button->interactable && button->isActiveAndEnabled() && ui->reachable(b)) {
            out.push_back(button->handlerName());
        }
    }
    return out;
}

// A touch down and up at `at` (pixels), a frame each.
inline void tap(eng::Engine& engine, eng::Vec2 at) {
    engine.module<eng::Input>().queueTouch(0, at, eng::TouchPhase::Began);
    engine.frame();
    engine.module<eng::Input>().queueTouch(0, at, eng::TouchPhase::Ended);
    engine.frame();
}

// Taps the middle of the `nth` reachable button bound to `handler`; false when there is none.
inline bool tapButton(eng::Engine& engine, const std::string& handler, int nth = 0) {
    const eng::UI* ui = engine.findModule<eng::UI>();
    if (!ui) return false;
    for (const eng::UI::ButtonRect& b : ui->laidOutButtons()) {
        const eng::Button* button = b.button.get();
        if (button && button->handlerName() == handler && ui->reachable(b) && nth-- == 0) {
            tap(engine, b.rect.center());
            return true;
        }
    }
    return false;
}

// An engine with the game's content registered.
struct ContentFixture : ::testing::Test {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();

    ContentFixture() {
        eng::logSetEcho(false);
        registerContent(*engine);
    }
    ~ContentFixture() override { eng::logSetEcho(true); }

    Quarnel::Skyvane::DataAssets::DataStorage& data() const {
        return engine->assets().get<Quarnel::Skyvane::DataAssets::DataStorage>();
    }
    Quarnel::Skyvane::DataAssets::Contents& contents() const {
        return engine->assets().get<Quarnel::Skyvane::DataAssets::Contents>();
    }
    eng::NullAudioBackend& sound() const { return eng::headlessAudio(*engine); }

    // Loads the scene and runs its first frame.
    void load(const std::string& scene) {
        engine->loadScene(scene);
        engine->frame();
    }
    std::size_t liveNamed(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& o : engine->objects()) n += (!o->destroyed() && o->name() == name) ? 1 : 0;
        return n;
    }
};

} // namespace ui_test
