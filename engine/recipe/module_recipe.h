#pragma once
// The one recipe for an engine's modules: every build (headless, a window, the page) fills the
// same slots in the same order, and only the backends of a few slots differ. The order is stage
// order within a frame step, and teardown goes the other way (engine/core/engine.h):
//   input         before anything reads it
//   away hold     sees each frame's presses before anything else (engine/platform/away_hold.h)
//   audio
//   haptics
//   physics       its trigger contacts before later trigger-stage readers
//   render        the 3D view
//   ui            the screens, over the 3D view
//   platform      a window draws the screens over the 3D view and swaps; at exit it frees their
//                 GL parts while its context is still current
//   storage       at the platform's data folder
//   localization  reads the stored language choice
//   lifecycle     the browser page's (it flushes the store as the page goes); none elsewhere
//   ads           the test network draws its video with the UI's widgets
// docs/ARCHITECTURE.md lists the same names in the same order; a test reads both.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/ads/ad_settings.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"

namespace eng {

class AudioBackend;
class Engine;
class HapticsBackend;
class KeyValueStore;
class Platform;
class RenderBackend;
class Storage;

enum class ModuleSlot : std::uint8_t {
    Input,
    AwayHold,
    Audio,
    Haptics,
    Physics,
    Render,
    UI,
    Platform,
    Storage,
    Localization,
    Lifecycle,
    Ads,
    Count
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(ModuleSlot::Count)> kModuleSlotNames = {
    "input", "away hold", "audio", "haptics", "physics", "render", "ui", "platform", "storage", "localization",
    "lifecycle", "ads"};

// What one build puts in the slots that differ.
class ModuleBackends {
public:
    virtual ~ModuleBackends() = default;
    virtual std::unique_ptr<AudioBackend> audio() = 0;
    virtual std::unique_ptr<HapticsBackend> haptics(const Engine& engine) = 0;
    // Null: the Render module starts with none and the platform gives it its GL one.
    virtual std::unique_ptr<RenderBackend> render() = 0;
    // Adds the platform module; null (logged) when it could not start.
    virtual Platform* addPlatform(Engine& engine) = 0;
    virtual std::unique_ptr<KeyValueStore> openStore(const Platform& platform) = 0;
    // The lifecycle slot: most builds leave it empty.
    virtual void addLifecycle(Engine&, Storage&) {}
};

struct ModuleSettings {
    InputPath inputPath = InputPath::Keyboard;
    // The screen the input and the 3D view start with; 0 where the platform says.
    int screenWidth = 0;
    int screenHeight = 0;
    LocalizationSettings localization;
    AdSettings ads;
};

// Fills every slot in order. False, with the engine filled up to its platform, when the
// platform could not start.
bool addEngineModules(Engine& engine, ModuleBackends& backends, ModuleSettings settings);

} // namespace eng
