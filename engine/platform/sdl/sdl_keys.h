#pragma once
// SDL's key codes as the engine's keys.
#include <optional>

#include "engine/input/key.h"

namespace eng {

// The engine key for an SDL key code (SDL_Keycode); nothing for keys the game does not read.
// The phone's back button reads as Escape.
std::optional<Key> keyFromSdl(int sdlKeycode);

} // namespace eng
