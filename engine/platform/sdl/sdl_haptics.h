#pragma once
// Vibration through SDL: a haptic device's rumble (a phone's motor) or else a game controller's
// rumble; in the browser, navigator.vibrate where the page has it. Devices are looked for at
// the first pulse, so a start that never vibrates opens none.
#include "engine/haptics/backend.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace eng {

class SdlHapticsBackend : public HapticsBackend {
public:
    SdlHapticsBackend() = default;
    ~SdlHapticsBackend() override;
    SdlHapticsBackend(const SdlHapticsBackend&) = delete;
    SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

    void pulse(const HapticPulse& pulse) override;

private:
    void open();

    bool looked_ = false;
    _SDL_Haptic* haptic_ = nullptr;
    _SDL_GameController* pad_ = nullptr;
};

} // namespace eng
