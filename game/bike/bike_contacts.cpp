// The bike's contact half: gold, lift pads, gate switches, obstacles, the shield, the life bar,
// the low-life smoke and the explosion.
#include <algorithm>
#include <string>

#include "engine/audio/source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/bike/bike.h"
#include "game/bike/camera_handle.h"
#include "game/run/game_control.h"
#include "game/track/gate_switch.h"

namespace {
// Reach for pads, switches and obstacles. Gold uses AbsorbRadius instead, so the two can differ.
constexpr float kContactRadius = 0.5f;
constexpr float kHitImmunity = 0.4f;
constexpr int kGoldPerShield = 50;
constexpr int kGoldPerLife = 100;
constexpr float kShieldSeconds = 6.0f;
constexpr float kShieldGrowth = 4.0f;
constexpr float kPitchStep = 0.02f;
constexpr float kPitchWindow = 1.0f;
constexpr int kSmokeBelowLife = 2;
constexpr float kShakeSpeed = 30.0f;
constexpr float kShakeRadius = 0.4f;
constexpr float kSegmentSpacing = 35.0f;
constexpr float kSegmentDistance = 0.7f;
constexpr float kSegmentScale = 0.4f;

// Gives null both for a list too short to hold the entry and for an empty slot, so callers have a
// single missing case to handle.
template <class E>
const eng::ObjectTemplate* entry(const std::vector<const eng::ObjectTemplate*>& list, E kind) {
    const std::size_t i = eng::enumIndex(kind);
    return i < list.size() ? list[i] : nullptr;
}
} // namespace

void Bike::CountDownTimers(float dt) {
    DamageDelay -= dt;
    // Must end at exactly 0, because TouchContact compares with 0 to decide whether the bike can
    // be hit.
    if (DamageDelay <= 0.0f) DamageDelay = 0.0f;
    PickupPitchDelay += dt;
    // PickupPitchDelay counts up from the last gold. Once more than a second has passed the rising
    // notes start over at 1.0, and holding the delay at the window keeps it from growing.
    if (PickupPitchDelay > kPitchWindow) {
        PickupPitch = 1.0f;
        PickupPitchDelay = kPitchWindow;
    }
}

// Returns null after logging when there is no template, so a caller that uses the result, as
// CollectGold does, has to test it.
eng::GameObject* Bike::EffectAtBike(const eng::ObjectTemplate* effect, const char* what) {
    if (!effect) {
        eng::logError(std::string("Bike '") + gameObject().name() + "' has no " + what + " effect");
        return nullptr;
    }
    eng::Transform& self = transform();
    eng::GameObject& o = engine().instantiate(*effect);
    o.transform().setPosition(self.position());
    o.transform().setForward(self.up());
    o.transform().setParent(&self, true);
    return &o;
}

void Bike::Shake() {
    if (CameraHandle* camera = CameraHandle::CurrentCameraHandle) camera->ShakeCamera(kShakeSpeed, kShakeRadius);
}

void Bike::Pulse(BikePulse pulse) {
    // Rows are found by position, so kBikePulses must keep the order of BikePulse; the assertion
    // beside the table checks only the number of rows.
    const BikePulseRow& row = kBikePulses[eng::enumIndex(pulse)];
    if (eng::Haptics* haptics = engine().findModule<eng::Haptics>()) haptics->pulse(row.strength, row.milliseconds);
}

void Bike::QueryGold(GameControl* run) {
    eng::Physics* physics = engine().findModule<eng::Physics>();
    if (!physics) {
        if (!warnedNoPhysics_) {
            warnedNoPhysics_ = true;
            // QueryContacts runs later in the same frame and returns silently without physics,
            // relying on this warning.
            eng::logWarning("Bike: no physics module; no contacts");
        }
        return;
    }
    for (eng::Collider* c : physics->overlapSphere(transform().position(), AbsorbRadius)) {
        if (c->gameObject().compareTag("PickupGold")) {
            // One a frame; the rest wait, so each gets its own rising note.
            CollectGold(run, *c);
            return;
        }
    }
}

// Gold counts toward two separate charges, a shield at 50 and a life at 100, and one piece can
// complete both. A missing effect or run controller does not stop the counting or the removal of
// the gold.
void Bike::CollectGold(GameControl* run, eng::Collider& gold) {
    if (eng::GameObject* fx = EffectAtBike(entry(PickupParticlePrefabs, PickupEffect::Gold), "gold pickup")) {
        if (auto* sound = fx->getComponentInChildren<eng::AudioSource>()) {
            sound->setPitch(PickupPitch);
        } else if (!warnedGoldSound_) {
            warnedGoldSound_ = true;
            eng::logWarning("Bike: the gold pickup effect has no audio source");
        }
    }
    PickupPitchDelay = 0.0f;
    // Raised after the note has been set, so a series plays at 1.00, 1.02, 1.04 and so on.
    PickupPitch += kPitchStep;
    if (run) run->GiveGold();
    // The test of ShieldActive comes first and skips the increment, so gold taken under a shield
    // does not count toward the next one.
    if (!ShieldActive && ++shieldChargeCounter >= kGoldPerShield) {
        shieldChargeCounter = 0;
        ActivateShield();
        Pulse(BikePulse::ShieldRaised);
    }
    if (++lifeChargeCounter >= kGoldPerLife) {
        lifeChargeCounter = 0;
        // At full life the charge is spent without effect.
        if (run) {
            const int before = run->Life;
            // With MaxLife 2, a life of 1 becomes 2 and pulses, while 2 stays 2 and gives no
            // pulse. The clamp needs MaxLife to be at least 0.
            run->Life = std::clamp(run->Life + 1, 0, MaxLife);
            if (run->Life > before) Pulse(BikePulse::LifeRestored);
        }
    }
    engine().destroy(gold.gameObject());
}

void Bike::QueryContacts(GameControl* run) {
    eng::Physics* physics = engine().findModule<eng::Physics>();
    if (!physics) return;
    for (eng::Collider* c : physics->overlapSphere(transform().position(), kContactRadius)) {
        // At most one contact acts per frame. Stopping here also means the walk does not continue
        // after an object in it has been destroyed.
        if (TouchContact(run, *c)) return;
    }
}

bool Bike::TouchContact(GameControl* run, eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    if (o.compareTag("LiftPad")) {
        if (const eng::ObjectTemplate* pad = entry(TeleportParticlePrefabs, TeleportEffect::Pad)) {
            engine().instantiate(*pad, o.transform().position(), o.transform().rotation());
        } else {
            eng::logError("Bike '" + gameObject().name() + "' has no lift pad effect");
        }
        // Only the sign changes here; PullToWall starts moving the bike toward the other wall in
        // the next update that runs.
        VerticalPos = -VerticalPos;
        EffectAtBike(entry(TeleportParticlePrefabs, TeleportEffect::Flip), "flip");
        engine().destroy(o);
        return true;
    }
    if (o.compareTag("GateSwitch")) {
        GateSwitch* gateSwitch = o.getComponent<GateSwitch>();
        if (!gateSwitch) {
            eng::logError("'" + o.name() + "' is tagged GateSwitch but has no GateSwitch component");
            // Without the component nothing has happened, so the walk goes on to the next
            // collider.
            return false;
        }
        // A used switch still ends the walk: what lies behind it waits a frame.
        if (gateSwitch->Activated) return true;
        if (const eng::ObjectTemplate* fx = entry(PickupParticlePrefabs, PickupEffect::Switch)) {
            eng::Transform& self = transform();
            engine().instantiate(*fx, self.position(), self.rotation()).transform().setParent(&self, true);
        } else {
            eng::logError("Bike '" + gameObject().name() + "' has no gate switch effect");
        }
        gateSwitch->OpenGate();
        return true;
    }
    // Tested only after pads and switches, which therefore still work while the bike is immune to
    // hits.
    if (DamageDelay != 0.0f) return false;
    if (!o.compareTag("RoadBlock") && !o.compareTag("Laser")) return false;
    EffectAtBike(ImpactParticlePrefabs, "impact");
    // A shielded hit scores and starts no immunity, so obstacles can be broken in consecutive
    // frames until the shield ends.
    if (ShieldActive) {
        if (run) run->GiveScore();
        Pulse(BikePulse::Hit);
    } else {
        Shake();
        const bool lost = run && !GameControl::HoldLife;
        if (lost) run->Life -= 1;
        Pulse(lost ? BikePulse::LifeLost : BikePulse::Hit);
        // Immunity starts even when HoldLife or a missing run controller kept the life count
        // unchanged.
        DamageDelay = kHitImmunity;
    }
    engine().destroy(o);
    return true;
}

// The shield part comes before the test of run, so a shield still grows and expires without a run
// controller. Life is read after this frame's gold and hits, so a fatal hit explodes the bike in
// the same frame.
void Bike::UpdateShieldAndLife(GameControl* run, float dt) {
    if (ShieldActive) {
        if (Shield) {
            const eng::Vec3 s = Shield->localScale();
            // Closes a share of the remaining gap to full size each frame; at 60 frames a second
            // the shield is about 98 percent grown after one second.
            Shield->setLocalScale(s + (eng::Vec3(1.0f) - s) * kShieldGrowth * dt);
        }
        ShieldTimer -= dt;
        if (ShieldTimer <= 0.0f) DeativateShield();
    }
    if (!run) return;
    const int life = run->Life;
    if (!LifeParts.empty()) {
        if (LifePartMats.size() < eng::enumCount<LifePartMat>()) {
            if (!warnedLifeBar_) {
                warnedLifeBar_ = true;
                eng::logError("Bike '" + gameObject().name() + "' needs two life-bar materials");
            }
        } else {
            // Bounded by both MaxLife and the list, as MaxLife can change after the bar was built.
            // With life 1 of 2, segment 0 is full and segment 1 empty.
            for (int j = 0; j < MaxLife && j < static_cast<int>(LifeParts.size()); ++j) {
                eng::Transform* part = LifeParts[static_cast<std::size_t>(j)];
                eng::Renderer* r = part ? part->gameObject().getComponentInChildren<eng::Renderer>(true) : nullptr;
                if (!r) continue;
                const eng::MaterialPtr& mat =
                    LifePartMats[eng::enumIndex(j < life ? LifePartMat::Full : LifePartMat::Empty)];
                if (r->material() != mat) r->setMaterial(mat);
            }
        }
    }
    if (Smoke) Smoke->gameObject().setActive(life < kSmokeBelowLife);
    if (life <= 0) {
        eng::Transform& self = transform();
        const eng::Vec3 up = self.up();
        if (ExplodeParticlePrefabs) {
            // Not parented to the bike, unlike the effects from EffectAtBike, because the bike's
            // object is switched off just below.
            eng::GameObject& boom = engine().instantiate(*ExplodeParticlePrefabs);
            boom.transform().setPosition(self.position() + up);
            boom.transform().setForward(up);
        } else {
            eng::logError("Bike '" + gameObject().name() + "' has no explosion effect");
        }
        Shake();
        gameObject().setActive(false);
    }
}

// Calling this while a shield is up restarts its six seconds and its growth from zero. The flag
// and timer are set before the child is tested, so the protection works even without a visible
// shield.
void Bike::ActivateShield() {
    ShieldActive = true;
    ShieldTimer = kShieldSeconds;
    if (!Shield) return;
    Shield->setLocalScale(eng::Vec3(0.0f));
    Shield->gameObject().setActive(true);
}

void Bike::DeativateShield() {
    ShieldActive = false;
    ShieldTimer = 0.0f;
    if (Shield) Shield->gameObject().setActive(false);
}

// Builds one segment per life under LifePack, fanned symmetrically 35 degrees apart.
// UpdateShieldAndLife colours them from LifeParts, and leaves the bar alone while that list is
// empty.
void Bike::InitLifeBar() {
    const int n = MaxLife > 0 ? MaxLife : 0;
    // Segments of an earlier call stay where they are; only the new ones are tracked.
    LifeParts.assign(static_cast<std::size_t>(n), nullptr);
    if (n == 0) return;
    if (!LifeSegmentPrefabs || !LifePack) {
        eng::logError("Bike '" + gameObject().name() + "' has no life-bar segment template or no LifePack");
        LifeParts.clear();
        return;
    }
    // Half the total spread to the negative side: two segments sit at -17.5 and 17.5, three at
    // -35, 0 and 35.
    const float a0 = -static_cast<float>(n - 1) * kSegmentSpacing / 2.0f;
    for (int i = 0; i < n; ++i) {
        const float a = a0 + kSegmentSpacing * static_cast<float>(i);
        eng::Transform& seg = engine().instantiate(*LifeSegmentPrefabs, *LifePack).transform();
        LifeParts[static_cast<std::size_t>(i)] = &seg;
        seg.setLocalPosition(eng::euler(0.0f, a, 0.0f) * eng::Vec3(0.0f, 0.0f, -kSegmentDistance));
        seg.setLocalRotation(eng::euler(90.0f, a + 90.0f, 0.0f));
        seg.setLocalScale(eng::Vec3(kSegmentScale));
    }
}
