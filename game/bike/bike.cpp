/*
 * Moves the player's bike around the inside of a tube centred on the origin, in one fixed order
 * per frame. Steering adds to Velocity, LimitVelocity caps and slows it, and PullToWall turns it
 * into a position and returns the wall direction that LeanAndTurn needs. The gold and contact
 * queries then search around the new position, and shield and life come last so they see what
 * those queries changed. VerticalPos names the wall the bike belongs to. A flip only changes its
 * sign, and the pull carries the bike across over the following frames.
 */
#include "game/bike/bike.h"

#include <cmath>
#include <string>

#include "engine/audio/source.h"
#include "engine/core/det_math.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "game/run/game_control.h"

Bike* Bike::CurrentPlayerBike = nullptr;

namespace {
constexpr float kWallRadius = 5.0f;
// One unit short of kWallRadius, so a bike coming down on a wall can steer slightly before it has
// fully landed.
constexpr float kOnWallDistance = 4.0f;
// Units per second added straight to the position, not an acceleration: with no velocity, a flip
// from radius 5 reaches the axis in a third of a second.
constexpr float kWallPull = 15.0f;
// Together with kSideLimitY this is used as a direction, not as a corner. Its length is about
// 5.10, so at radius 5 the bike is held near x 4.11, y 2.84.
constexpr float kSideLimitX = 4.2f;
constexpr float kSideLimitY = 2.9f;
constexpr float kMaxSpeed = 15.0f;
constexpr float kReleaseDamping = 10.0f;
constexpr float kEngineFadeIn = 0.2f;
constexpr float kEngineMaxVolume = 0.3f;
constexpr float kWheelSpin = 300.0f;

bool onWall(const eng::Vec3& position) { return glm::length(position) > kOnWallDistance; }

// A missing child gives null after the warning, so code using the stored pointers has to test them
// first.
eng::Transform* child(eng::Transform& root, const std::string& path) {
    eng::Transform* t = root.find(path);
    if (!t) eng::logWarning("Bike '" + root.gameObject().name() + "' has no child \"" + path + "\"");
    return t;
}

std::string underBody(const char* name) { return std::string(BikeParts::kBody) + "/" + name; }
} // namespace

void Bike::awake() {
    CurrentPlayerBike = this;
    eng::Transform& t = transform();
    BodyBaseA = child(t, BikeParts::kBody);
    Shadow = child(t, BikeParts::kShadow);
    LifePack = child(t, BikeParts::kLifePack);
    TrailParticle = child(t, underBody(BikeParts::kTrail));
    Shield = child(t, underBody(BikeParts::kShield));
    Smoke = child(t, underBody(BikeParts::kSmoke));
    engineSound_ = gameObject().getComponent<eng::AudioSource>();
    if (!engineSound_) eng::logWarning("Bike '" + gameObject().name() + "' has no audio source; it runs silent");
    shadowRenderer_ = Shadow ? Shadow->gameObject().getComponent<eng::Renderer>() : nullptr;
}

// Puts the bike on the floor whatever VerticalPos held before, and silences the engine so that
// SteerAndSound can fade it in from 0.
void Bike::start() {
    VerticalPos = -1.0f;
    if (engineSound_) engineSound_->setVolume(0.0f);
}

void Bike::onDestroy() {
    // Another bike may have taken the pointer in its own awake; clearing it unconditionally would
    // lose that one.
    if (CurrentPlayerBike == this) CurrentPlayerBike = nullptr;
}

void Bike::SetBikeMaterial(int mat) {
    // Negative numbers are refused here because the index is cast to an unsigned type below. A
    // refused call leaves the present material on.
    if (mat < 0 || mat >= static_cast<int>(BikeMats.size()) || !MainRenderer) {
        eng::logError("Bike: no body material " + std::to_string(mat) + " or no main renderer");
        return;
    }
    MainRenderer->setMaterial(BikeMats[static_cast<std::size_t>(mat)]);
}

void Bike::update() {
    // Time standing still (a pause, the player away): no steering, hop or flip, no contact.
    if (engine().timeHeld()) return;
    const float dt = engine().time().deltaTime;
    GameControl* run = GameControl::CurrentGameCotntrol;
    if (!run && !warnedNoRun_) {
        warnedNoRun_ = true;
        eng::logWarning("Bike: no run controller; no input, and life is not tracked");
    }
    // Timers run before the contacts, so immunity that runs out this frame no longer protects
    // against a hit in it.
    CountDownTimers(dt);
    SteerAndSound(run, dt);
    LimitVelocity(dt);
    const eng::Vec3 dir = PullToWall(dt);
    LeanAndTurn(dir, dt);
    QueryGold(run);
    QueryContacts(run);
    SpinWheels(dt);
    UpdateShieldAndLife(run, dt);
}

// GoBehind fades the engine in at 0.2 a second, reaching the cap of 0.3 after 1.5 seconds; Game is
// the state that steers. In other states there is no input, but update still slows, pulls and
// turns the bike.
void Bike::SteerAndSound(GameControl* run, float dt) {
    const GameStates state = run ? run->GameState : GameStates::None;
    if (state == GameStates::GoBehind) {
        if (engineSound_) {
            engineSound_->setVolume(eng::clampf(engineSound_->volume() + kEngineFadeIn * dt, 0.0f, kEngineMaxVolume));
        }
        return;
    }
    if (state != GameStates::Game) return;
    const eng::Input* input = engine().findModule<eng::Input>();
    if (!input) {
        if (!warnedNoInput_) {
            warnedNoInput_ = true;
            eng::logWarning("Bike: no input module; the bike cannot be steered");
        }
    } else if (input->path() == eng::InputPath::Touch) {
        SteerTouch(dt);
    } else {
        SteerKeyboard(dt);
    }
    ShadowAndPitch();
}

// The right half of the screen (or RightArrow) heads for world +x on both walls: on the
// ceiling the bike's right axis points to -x and VerticalPos is +1, so the signs cancel.
void Bike::SteerTouch(float dt) {
    const eng::Input& input = engine().module<eng::Input>();
    // A finger on a button is the button's, not a steering thumb.
    const int touches = input.unclaimedTouchCount();
    if (touches == 0) {
        // At 60 frames a second this removes a sixth of the velocity each frame, in addition to
        // the slower drag in LimitVelocity.
        Velocity -= kReleaseDamping * dt * Velocity;
        return;
    }
    // Two fingers mean neither side: the bike coasts.
    if (touches != 1 || !onWall(transform().position())) return;
    const float half = static_cast<float>(input.screenWidth()) * 0.5f;
    const float s = eng::signNonZero(input.firstUnclaimedTouch()->position.x - half);
    Velocity += -(dt * TurnSpeed * s * VerticalPos) * transform().right();
}

void Bike::SteerKeyboard(float dt) {
    const eng::Input& input = engine().module<eng::Input>();
    eng::Transform& t = transform();
    // The hop: from radius 5 the bike drops to radius 1. With no velocity the pull then takes
    // about 0.2 seconds to bring it back to 4, beyond which steering works again.
    if (input.getKeyDown(eng::Key::Space)) t.setPosition(t.position() * 0.2f);
    if (input.getKeyDown(eng::Key::LeftControl)) VerticalPos = -VerticalPos;
    // Measured after the hop, so the frame of the hop itself cannot steer.
    const bool wall = onWall(t.position());
    if (input.getKey(eng::Key::LeftArrow)) {
        // Left wins when both arrows are held. Off the wall a held arrow neither steers nor
        // brakes, since the damping below needs both released.
        if (wall) Velocity += (dt * TurnSpeed * VerticalPos) * t.right();
    } else if (input.getKey(eng::Key::RightArrow)) {
        if (wall) Velocity += -(dt * TurnSpeed * VerticalPos) * t.right();
    } else {
        Velocity -= kReleaseDamping * dt * Velocity;
    }
}

void Bike::ShadowAndPitch() {
    const eng::Vec3 p = transform().position();
    const float d = glm::length(p);
    const bool wall = d > kOnWallDistance;
    if (shadowRenderer_) shadowRenderer_->setEnabled(wall);
    if (engineSound_) {
        const float side = 0.1f * std::fabs(p.x);
        // Both forms give the same pitch at distance 4, so the sound does not jump on landing; at
        // the axis it reaches 1.4.
        engineSound_->setPitch(wall ? 1.0f + side : 1.0f + 0.1f * (kOnWallDistance - d) + side);
    }
}

void Bike::LimitVelocity(float dt) {
    Velocity = eng::clampLength(Velocity, kMaxSpeed);
    // Height is left alone: only sideways and along-road drift settle here.
    Velocity -= dt * eng::Vec3(Velocity.x, 0.0f, Velocity.z);
}

eng::Vec3 Bike::PullToWall(float dt) {
    eng::Transform& t = transform();
    const eng::Vec3 p = t.position();
    const eng::Vec3 step = dt * Velocity;
    eng::Vec3 dir = eng::normalizeSafe(p);
    // Exactly on the axis the position gives no direction; head for the bike's own wall.
    if (dir == eng::Vec3(0.0f)) dir = eng::Vec3(0.0f, VerticalPos < 0.0f ? -1.0f : 1.0f, 0.0f);
    // On the wrong half for its wall the pull points through the axis: that is the flip.
    if ((dir.y > 0.0f && VerticalPos < 0.0f) || (dir.y < 0.0f && VerticalPos > 0.0f)) dir = -dir;
    eng::Vec3 next = eng::clampLength(p + step + kWallPull * dt * dir, kWallRadius);
    if (std::fabs(next.x) > kSideLimitX) {
        // Velocity is kept, so steering into the limit holds the bike against it.
        const eng::Vec3 limit(eng::signNonZero(next.x) * kSideLimitX, eng::signNonZero(next.y) * kSideLimitY, 0.0f);
        next = glm::normalize(limit) * glm::length(next);
    }
    t.setPosition(next);
    return dir;
}

void Bike::LeanAndTurn(const eng::Vec3& dir, float dt) {
    // The lean saturates at a sideways speed of 10. On the floor an x velocity of 5 gives a target
    // of -20.
    const float target = eng::clampf(VerticalPos * 4.0f * Velocity.x, -40.0f, 40.0f);
    Rotation.z += 30.0f * dt * (target - Rotation.z);
    const float runTime = static_cast<float>(engine().time().time);
    if (BodyBaseA) {
        // The sway is added only to the shown rotation. Keeping it out of Rotation.z lets the lean
        // ease toward its target undisturbed.
        BodyBaseA->setLocalRotation(
            eng::euler(Rotation.x, Rotation.y, Rotation.z + 2.0f * eng::det::sin(10.0f * runTime)));
    }
    if (TrailParticle) TrailParticle->setLocalRotation(eng::euler(180.0f, -0.3f * Rotation.z, 0.0f));
    eng::Transform& t = transform();
    // Wheels turn toward the wall the bike is heading for; forward stays along +z.
    t.setRotation(eng::slerpClamped(t.rotation(), eng::lookRotation(eng::Vec3(0, 0, 1), -dir), 6.0f * dt));
}

void Bike::SpinWheels(float dt) {
    // Spins at most the first two wheels; a shorter list or a null entry is allowed.
    for (std::size_t i = 0; i < 2 && i < Wheels.size(); ++i) {
        if (Wheels[i]) Wheels[i]->rotate(eng::Vec3(kWheelSpin * dt, 0.0f, 0.0f));
    }
}
