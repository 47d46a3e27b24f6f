#pragma once
// Bursts of flat particles among the screens' widgets.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace eng {

class RectTransform;

// A burst of flat particles in the screen layer (coins flying off a reward, sparks on an unlock):
// drawn as a widget, in the canvas's order, so put it after the panels it must cover. It bursts
// from the centre of `at` (any widget, laid out this frame or the last) or, without one, of its
// own rectangle. Sizes, speeds and gravity are canvas units (y up); particles live in a fixed
// pool (setMaxParticles) and move in the frame hook by the frame time.
class ParticleBurst : public Graphic {
public:
    ParticleBurst();

    int count = 24; // particles per play()
    Range lifetime{0.6f, 1.0f};
    Range speed{200.0f, 420.0f};
    Range size{10.0f, 18.0f};
    Vec2 gravity{0.0f, -600.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f}; // multiplies `color` by the end of a life
    float endSize = 0.4f;
    // Square of `color` when null.
    TexturePtr texture;
    Ref<RectTransform> at;
    bool playOnEnable = false;

    void setMaxParticles(int n); // allocates; do it while building
    // Emits `count` particles now (what does not fit the pool is dropped).
    void play();
    // Sets `at` and plays.
    void playAt(RectTransform& widget);
    int particleCount() const { return alive_; }
    // Offset of live particle i from the burst's centre, canvas units, y up.
    Vec2 particleOffset(int i) const { return pool_[static_cast<std::size_t>(i)].position; }

    void onEnable() override;
    void update() override;
    void draw(UI& ui, const Rect& screen, float alpha, float scale) const override;

private:
    struct Particle {
        Vec2 position{0.0f};
        Vec2 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };
    float random01();
    float random(const Range& r) { return r.min + (r.max - r.min) * random01(); }

    std::vector<Particle> pool_;
    int alive_ = 0;
    std::uint32_t rng_ = 0x2545f491u;
};

} // namespace eng
