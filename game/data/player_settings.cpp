/*
 * Turns stored numbers into the player's volume, vibration and motion settings and pushes them
 * into the audio, haptics and render modules. Loading fills the fields from the store and then
 * applies them; each setter changes one field and applies at once, but nothing reaches the store
 * until save is called. The engine has to be bound first, since both the store and the modules are
 * looked up through it.
 */
#include "game/data/player_settings.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "engine/storage/storage_module.h"

namespace Quarnel::Skyvane::DataAssets {

namespace {

// A damaged or hand-edited value reads as the nearest one the screen can show.
int storedVolume(const eng::KeyValueStore& store, const char* key) {
    // An absent key reads as full volume, which is already a valid step, so a first start logs
    // nothing.
    const int stored = store.getInt(key, PlayerSettings::kVolumeMax);
    const int step = PlayerSettings::kVolumeStep;
    // Clamping comes first, then adding half a step before the integer division rounds to the
    // nearest step: 47 gives 52 / 10 = 5, so 50, while 250 clamps to 100.
    const int v = (std::clamp(stored, 0, PlayerSettings::kVolumeMax) + step / 2) / step * step;
    if (v != stored) {
        eng::logError(std::string("stored \"") + key + "\" " + std::to_string(stored) + " is no volume; using " +
                      std::to_string(v));
    }
    return v;
}

int steppedVolume(int percent) {
    const int step = PlayerSettings::kVolumeStep;
    return (std::clamp(percent, 0, PlayerSettings::kVolumeMax) + step / 2) / step * step;
}

} // namespace

PlayerSettings* PlayerSettings::of(eng::Engine& engine) { return engine.assets().find<PlayerSettings>(); }

void PlayerSettings::load() {
    eng::Storage* storage = engine_ ? engine_->findModule<eng::Storage>() : nullptr;
    const eng::Platform* platform = engine_ ? engine_->findModule<eng::Platform>() : nullptr;
    const bool systemAsks = platform && platform->prefersReducedMotion();
    // With no store the volumes and vibration keep the values they have; only reduced motion is
    // taken from the system.
    if (!storage) {
        ReducedMotion = systemAsks;
        apply();
        return;
    }
    const eng::KeyValueStore& store = storage->store();
    MusicVolume = storedVolume(store, kMusicVolumeKey);
    EffectsVolume = storedVolume(store, kEffectsVolumeKey);
    Vibration = store.getInt(kVibrationKey, 1) != 0;
    reducedMotionChosen_ = store.hasKey(kReducedMotionKey);
    // A stored choice wins over the system, even when it is off.
    ReducedMotion = reducedMotionChosen_ ? store.getInt(kReducedMotionKey, 0) != 0 : systemAsks;
    apply();
}

void PlayerSettings::save() {
    eng::Storage* storage = engine_ ? engine_->findModule<eng::Storage>() : nullptr;
    if (!storage) {
        eng::logError("player settings have no key-value store to save to");
        return;
    }
    eng::KeyValueStore& store = storage->store();
    store.setInt(kMusicVolumeKey, MusicVolume);
    store.setInt(kEffectsVolumeKey, EffectsVolume);
    store.setInt(kVibrationKey, Vibration ? 1 : 0);
    // Writing an unchosen value would create the key, and the next load would take it for the
    // player's choice.
    if (reducedMotionChosen_) store.setInt(kReducedMotionKey, ReducedMotion ? 1 : 0);
    if (!store.flush()) eng::logError("player settings could not be saved; they hold for this session");
}

void PlayerSettings::apply() const {
    if (!engine_) return;
    if (eng::Audio* audio = engine_->findModule<eng::Audio>()) {
        // The cast keeps the division in floats: 70 becomes 0.7, where integers would give 0.
        audio->setBusVolume(eng::AudioBus::Music, static_cast<float>(MusicVolume) / kVolumeMax);
        audio->setBusVolume(eng::AudioBus::Effects, static_cast<float>(EffectsVolume) / kVolumeMax);
    }
    if (eng::Haptics* haptics = engine_->findModule<eng::Haptics>()) haptics->setEnabled(Vibration);
    if (eng::Render* render = engine_->findModule<eng::Render>()) {
        render->setParticleShare(ReducedMotion ? kReducedParticles : 1.0f);
    }
}

void PlayerSettings::setMusicVolume(int percent) {
    MusicVolume = steppedVolume(percent);
    apply();
}

void PlayerSettings::setEffectsVolume(int percent) {
    EffectsVolume = steppedVolume(percent);
    apply();
}

void PlayerSettings::setVibration(bool on) {
    Vibration = on;
    apply();
}

void PlayerSettings::setReducedMotion(bool on) {
    ReducedMotion = on;
    // Set even when the value matches the system's, so the next save pins it.
    reducedMotionChosen_ = true;
    apply();
}

} // namespace Quarnel::Skyvane::DataAssets
