/*
 * Settles which shown screen answers a key press. Each component that sees the key go down looks
 * for a rival drawn above it and yields if it finds one. Otherwise it stamps the frame in a table
 * shared through the engine's assets and calls its handler.
 */
#include "game/ui/screen_key.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace Quarnel::Skyvane::UI {

namespace {

// The frame each key was last handled in, per engine.
struct HandledKeys {
    std::array<std::uint64_t, eng::kKeyCount> frame{};
};

// The walk runs to the root, so the last canvas found is the outermost. Sort order compares first:
// (1, 5) beats (0, 90).
std::pair<int, std::uint64_t> drawOrder(const ScreenKey& k) {
    const eng::Canvas* outer = nullptr;
    for (const eng::Transform* t = &k.transform(); t; t = t->parent()) {
        if (const eng::Canvas* c = t->gameObject().getComponent<eng::Canvas>()) outer = c;
    }
    return outer ? std::pair{outer->sortOrder, outer->id()} : std::pair{0, k.id()};
}

} // namespace

bool ScreenKey::drawnAbove(const ScreenKey& other) const { return drawOrder(*this) > drawOrder(other); }

void ScreenKey::update() {
    const eng::Input* input = engine().findModule<eng::Input>();
    if (!input || !input->getKeyDown(key) || !onPress) return;
    auto& handled = engine().assets().get<HandledKeys>().frame[static_cast<std::size_t>(key)];
    const std::uint64_t now = engine().time().frameCount;
    // A handler may show a screen whose own key updates later in this frame; that one stops here.
    if (handled == now) return;
    // Key presses are rare: looking over the scene then costs nothing worth keeping a list for.
    for (const auto& o : engine().objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        const ScreenKey* other = o->getComponent<ScreenKey>();
        if (other && other != this && other->key == key && other->enabled() && other->onPress &&
            other->drawnAbove(*this)) {
            // Left unstamped, so the higher screen can take the press in its own update.
            return;
        }
    }
    handled = now;
    onPress();
}

} // namespace Quarnel::Skyvane::UI
