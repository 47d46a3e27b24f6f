#include "game/ui/ghost_marker.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/enum_index.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/data_storage.h"
#include "game/replay/replay_director.h"
#include "game/run/game_control.h"
#include "game/ui/number_text.h"

namespace Quarnel::Skyvane::UI {

static_assert(std::tuple_size_v<decltype(GhostMarker::Arrows)> == eng::enumCount<GhostMarker::Side>());

bool edgePlace(eng::Vec2 p, bool inFront, eng::Vec2 screen, eng::Vec2 lo, eng::Vec2 hi, eng::Vec2& at,
               GhostMarker::Side& side) {
    if (inFront && p.x >= 0.0f && p.x <= screen.x && p.y >= 0.0f && p.y <= screen.y) return false;
    const eng::Vec2 c = (lo + hi) * 0.5f;
    eng::Vec2 d = p - screen * 0.5f;
    // Behind the camera a point projects mirrored through the centre.
    if (!inFront) d = -d;
    if (std::fabs(d.x) < 1e-3f && std::fabs(d.y) < 1e-3f) d = eng::Vec2(0.0f, 1.0f);
    // How far along d the line from the box's centre leaves the box.
    float t = 1e30f;
    if (d.x > 0.0f) t = std::min(t, (hi.x - c.x) / d.x);
    if (d.x < 0.0f) t = std::min(t, (lo.x - c.x) / d.x);
    if (d.y > 0.0f) t = std::min(t, (hi.y - c.y) / d.y);
    if (d.y < 0.0f) t = std::min(t, (lo.y - c.y) / d.y);
    at = glm::clamp(c + d * std::max(t, 0.0f), lo, hi);
    // The side is the one the line meets: measured against the box, not the screen.
    const eng::Vec2 half = glm::max((hi - lo) * 0.5f, eng::Vec2(1.0f));
    if (std::fabs(d.x) * half.y >= std::fabs(d.y) * half.x) {
        side = d.x > 0.0f ? GhostMarker::Side::Right : GhostMarker::Side::Left;
    } else {
        side = d.y > 0.0f ? GhostMarker::Side::Bottom : GhostMarker::Side::Top;
    }
    return true;
}

bool GhostMarker::shown() const { return Chip && Chip->gameObject().activeSelf(); }

void GhostMarker::hide() {
    if (shown()) Chip->gameObject().setActive(false);
}

void GhostMarker::lateUpdate() {
    const auto* director = engine().findModule<Replay::ReplayDirector>();
    const GameControl* run = GameControl::CurrentGameCotntrol;
    const bool riding = run && (run->GameState == GameStates::GoBehind || run->GameState == GameStates::Game);
    const std::optional<eng::Vec3> ghost = director && riding ? director->ghostPosition() : std::nullopt;
    const eng::Camera* camera = eng::Camera::main(engine());
    const eng::Canvas* canvas = gameObject().getComponent<eng::Canvas>();
    if (!ghost || !camera || !canvas || !Chip) {
        hide();
        return;
    }
    const eng::Vec2 screen = camera->screenSize();
    const float scale = canvas->scaleFactorFor(screen);
    const eng::Vec3 p = camera->worldToScreenPoint(*ghost, screen);
    // The chip stays whole on the screen and clear of the keys along the top.
    const eng::Vec2 halfChip = Chip->sizeDelta * 0.5f * scale + eng::Vec2(kEdgeGap * scale);
    const eng::Vec2 lo(halfChip.x, halfChip.y + kTopClear * scale);
    const eng::Vec2 hi = glm::max(screen - halfChip, lo);
    eng::Vec2 at(0.0f);
    if (!edgePlace(eng::Vec2(p.x, p.y), p.z > camera->nearClip, screen, lo, hi, at, side_)) {
        hide();
        return;
    }
    // Canvas units from the lower-left corner, y up.
    Chip->anchorMin = Chip->anchorMax = eng::Vec2(0.0f, 0.0f);
    Chip->pivot = eng::Vec2(0.5f, 0.5f);
    Chip->anchoredPosition = eng::Vec2(at.x, screen.y - at.y) / std::max(scale, 1e-6f);
    if (Arrow) Arrow->setSprite(Arrows[eng::enumIndex(side_)]);
    if (Gap && m_DataStorage) {
        // Behind the best run's score (negative) or past it.
        const long gap = static_cast<long>(m_DataStorage->Score) - director->ghostScore();
        text_.clear();
        if (gap > 0) text_ += '+';
        appendInt(text_, static_cast<int>(std::clamp(gap, -2147483647L, 2147483647L)));
        Gap->setText(text_);
    }
    if (!shown()) Chip->gameObject().setActive(true);
}

} // namespace Quarnel::Skyvane::UI
