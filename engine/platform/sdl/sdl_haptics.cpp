/*
 * Plays short vibrations, through navigator.vibrate in a browser and through SDL elsewhere. With
 * SDL, the first pulse searches for a device and later ones reuse it. A haptic device that can
 * rumble is preferred, and a game controller is the fallback.
 */
#include "engine/platform/sdl/sdl_haptics.h"

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

SdlHapticsBackend::~SdlHapticsBackend() {
#ifndef __EMSCRIPTEN__
    // Devices close before the subsystems they belong to shut down.
    if (haptic_) SDL_HapticClose(haptic_);
    if (pad_) SDL_GameControllerClose(pad_);
    if (looked_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
#endif
}

void SdlHapticsBackend::open() {
    // Set before anything can fail, so a machine with no device is searched once and not on every
    // pulse.
    looked_ = true;
#ifndef __EMSCRIPTEN__
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        logWarning(std::string("haptics: SDL could not start its haptic interface (") + SDL_GetError() +
                   "); no vibration");
        return;
    }
    int device = -1;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        haptic_ = SDL_HapticOpen(i);
        // A device that opens but cannot rumble is closed, and the null lets the loop try the next
        // one.
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
        if (haptic_) device = i;
    }
    for (int i = 0; i < SDL_NumJoysticks() && !haptic_ && !pad_; ++i) {
        if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
    }
    const char* name = haptic_ ? SDL_HapticName(device) : nullptr;
    if (haptic_) logInfo(std::string("haptics: rumble on ") + (name ? name : "a haptic device"));
    else if (pad_) logInfo(std::string("haptics: rumble on ") + SDL_GameControllerName(pad_));
    else logInfo("haptics: no vibration device");
#endif
}

// In a browser, 40 ms at strength 0.5 lasts 40 * 0.75 = 30 ms, and strength 0 still gives half the
// length.
void SdlHapticsBackend::pulse(const HapticPulse& p) {
#ifdef __EMSCRIPTEN__
    // navigator.vibrate has no strength; a weak pulse is a shorter one.
    const int ms = static_cast<int>(static_cast<float>(p.milliseconds) * (0.5f + 0.5f * p.strength));
    // clang-format off
    EM_ASM({
        if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') {
            try { navigator.vibrate($0); } catch (e) {}
        }
    }, ms);
    // clang-format on
#else
    if (!looked_) open();
    if (haptic_) {
        SDL_HapticRumblePlay(haptic_, p.strength, static_cast<std::uint32_t>(p.milliseconds));
    } else if (pad_) {
        // Strength must lie within 0 to 1 to fit 16 bits: 0.5 gives 32767, sent to both motors.
        const auto level = static_cast<std::uint16_t>(p.strength * 65535.0f);
        SDL_GameControllerRumble(pad_, level, level, static_cast<std::uint32_t>(p.milliseconds));
    }
#endif
}

} // namespace eng
