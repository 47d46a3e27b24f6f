/*
 * Turns an SDL key code into the engine's key, by arithmetic for letters and by a switch for the
 * rest.
 */
#include "engine/platform/sdl/sdl_keys.h"

#include <SDL.h>

namespace eng {

std::optional<Key> keyFromSdl(int code) {
    // Needs Key's letters to be consecutive from A, as SDL's are: SDLK_c is 2 past SDLK_a, so it
    // gives Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKQUOTE: return Key::Backquote;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LSHIFT: return Key::LeftShift;
    // Either shift gives LeftShift, so callers cannot tell them apart.
    case SDLK_RSHIFT: return Key::LeftShift;
    default: return std::nullopt;
    }
}

} // namespace eng
