#pragma once
// How the game feels, as the player sets it on the settings screen: the music's and the effects'
// volumes (under the main menu's mute, which still silences everything), vibration, and reduced
// motion. Kept in the store under keys of their own, written after the progress keys and never
// with them; an absent key reads as the game played before there were settings (full volumes,
// vibration on, and reduced motion only where the system asks for it).
//
// None of these touch a run: they reach the sound, the pulses and what is drawn, never the
// simulation, so a recorded run plays back the same under any of them.
namespace eng {
class Engine;
}

namespace Quarnel::Skyvane::DataAssets {

class PlayerSettings {
public:
    static constexpr int kVolumeMax = 100;
    static constexpr int kVolumeStep = 10;
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
    static constexpr const char* kVibrationKey = "Vibration";
    static constexpr const char* kReducedMotionKey = "ReducedMotion";
    // Under reduced motion: the share of the camera's shake left, and of particles drawn.
    static constexpr float kReducedShake = 0.2f;
    static constexpr float kReducedParticles = 0.34f;

    int MusicVolume = kVolumeMax; // percent, a multiple of kVolumeStep
    int EffectsVolume = kVolumeMax;
    bool Vibration = true;
    bool ReducedMotion = false;

    void bind(eng::Engine& engine) { engine_ = &engine; }
    // Reads the keys (a value out of range is clamped, with a log line) and applies them.
    void load();
    // Writes the keys the player has set and flushes; reduced motion only once chosen, so until
    // then it keeps following the system.
    void save();
    // Hands the values to the audio buses, the haptics module and the particles.
    void apply() const;

    void setMusicVolume(int percent);
    void setEffectsVolume(int percent);
    void setVibration(bool on);
    void setReducedMotion(bool on);

    // What the camera's shake and wobble are multiplied by: 1, or less under reduced motion.
    float shakeScale() const { return ReducedMotion ? kReducedShake : 1.0f; }
    // The hand-held wobble and the UI's idle pulses stop under reduced motion.
    bool loopsStill() const { return ReducedMotion; }

    // The settings of this engine, or null when the content is not registered.
    static PlayerSettings* of(eng::Engine& engine);

private:
    eng::Engine* engine_ = nullptr;
    bool reducedMotionChosen_ = false;
};

} // namespace Quarnel::Skyvane::DataAssets
