#include "game/bike/life_bar_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/enum_index.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/bike/bike.h"
#include "game/data/player_settings.h"
#include "game/run/game_control.h"

namespace {
constexpr float kFlashSwell = 0.6f;  // extra scale at the start of a flash
constexpr float kFlashBlinks = 3.0f; // bright-dark cycles over a flash
// An empty segment is drawn smaller than a full one, so the lives left read by count and size
// as well as by colour (a player who cannot tell the green from the red still counts them).
constexpr float kEmptyScale = 0.55f;
} // namespace

eng::Color LifeBarLook::colourFor(int life, int maxLife) const {
    if (life <= 1) return Critical;
    return 2 * life > maxLife ? Healthy : Wounded;
}

void LifeBarLook::ShapeSegments(int life) {
    if (segmentScale_ <= 0.0f) {
        // The scale the bar gave its segments, read before any is changed here.
        for (const eng::Transform* part : bike_->LifeParts) {
            if (part) segmentScale_ = std::max(segmentScale_, part->localScale().x);
        }
        if (segmentScale_ <= 0.0f) return;
    }
    const int flashing = flashingSegment();
    for (std::size_t j = 0; j < bike_->LifeParts.size(); ++j) {
        eng::Transform* part = bike_->LifeParts[j];
        if (!part || static_cast<int>(j) == flashing) continue;
        const float scale = segmentScale_ * (static_cast<int>(j) < life ? 1.0f : kEmptyScale);
        if (part->localScale().x != scale) part->setLocalScale(eng::Vec3(scale));
    }
}

void LifeBarLook::start() {
    bike_ = gameObject().getComponent<Bike>();
    if (!bike_ || bike_->LifePartMats.size() < eng::enumCount<LifePartMat>()) return;
    const std::size_t full = eng::enumIndex(LifePartMat::Full);
    if (!bike_->LifePartMats[full]) return;
    // This bike's own full material: its colour changes with this run's lives.
    full_ = bike_->LifePartMats[full]->clone();
    bike_->LifePartMats[full] = full_;
    flash_ = full_->clone();
    flash_->color = Flash;
}

void LifeBarLook::lateUpdate() {
    if (!full_) return;
    const GameControl* run = GameControl::CurrentGameCotntrol;
    if (!run) return;
    const int life = run->Life;
    full_->color = colourFor(life, bike_->MaxLife);
    if (lastLife_ >= 0 && life < lastLife_ && life >= 0 && life < static_cast<int>(bike_->LifeParts.size())) {
        flashSegment_ = life;
        flashTimer_ = FlashSeconds;
    }
    lastLife_ = life;
    ShapeSegments(life);
    if (flashSegment_ < 0 || flashSegment_ >= static_cast<int>(bike_->LifeParts.size())) return;
    eng::Transform* part = bike_->LifeParts[static_cast<std::size_t>(flashSegment_)];
    if (!part) return;
    if (segmentScale_ <= 0.0f) segmentScale_ = part->localScale().x;
    eng::Renderer* r = part->gameObject().getComponentInChildren<eng::Renderer>(true);
    if (flashTimer_ <= 0.0f) {
        part->setLocalScale(eng::Vec3(segmentScale_ * (flashSegment_ < life ? 1.0f : kEmptyScale)));
        flashSegment_ = -1;
        return;
    }
    const float t = 1.0f - flashTimer_ / FlashSeconds; // 0 at the hit, 1 at the end
    // Under reduced motion the lost segment neither swells nor blinks: it glows, then goes out.
    const auto* settings = Quarnel::Skyvane::DataAssets::PlayerSettings::of(engine());
    const bool still = settings && settings->ReducedMotion;
    part->setLocalScale(eng::Vec3(segmentScale_ * (1.0f + (still ? 0.0f : kFlashSwell) * (1.0f - t))));
    const bool bright = still || std::fmod(t * kFlashBlinks, 1.0f) < 0.5f;
    // The bike sets the empty material each frame; this runs after it, before the frame is drawn.
    if (r && bright) r->setMaterial(flash_);
    flashTimer_ -= engine().time().deltaTime;
}
