/*
 * Waits for a start signal and loads the scene of the stage stored in the player data. update()
 * polls the input and calls BtnRide, so key, tap and button share its checks and the loading_
 * latch.
 */
#include "game/ui/tap_to_ride.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "game/audio/sound_gallery.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"

namespace Quarnel::Skyvane::UI {

namespace {
// Looks for a touch in its Began phase, so a finger already held down does not count as a tap.
bool tapped(const eng::Input& input) {
    for (const eng::Touch& t : input.touches()) {
        if (t.phase == eng::TouchPhase::Began) return true;
    }
    return false;
}
} // namespace

void TapToRide::update() {
    if (m_Prompt) {
        // Alpha swings between 0.6 and 1.0 (0.8 minus or plus 0.2), one cycle taking 2 pi / 3,
        // about 2.1 seconds.
        m_Prompt->color.a = 0.8f + 0.2f * std::sin(3.0f * static_cast<float>(engine().time().time));
    }
    const eng::Input* input = engine().findModule<eng::Input>();
    if (input && (input->getKeyDown(eng::Key::Return) || tapped(*input))) BtnRide();
}

void TapToRide::BtnRide() {
    if (loading_) return;
    if (!m_Contents || !m_DataStorage) {
        eng::logError("TapToRide: no catalogue or player data to find the stage in");
        return;
    }
    const auto& stages = m_Contents->m_Stages;
    const int stage = m_DataStorage->Stage;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) {
        eng::logError("TapToRide: stage " + std::to_string(stage) + " is not in the catalogue of " +
                      std::to_string(stages.size()));
        return;
    }
    SoundGallery::PlaySound("Button1");
    // Set after the checks, so a refused press can be tried again, and before the load, so a
    // second press cannot request it twice.
    loading_ = true;
    engine().loadScene(stages[static_cast<std::size_t>(stage)].m_SceneName);
}

} // namespace Quarnel::Skyvane::UI
