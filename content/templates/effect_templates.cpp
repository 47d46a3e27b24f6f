// Short-lived effects. Each removes itself after its Delay; the ones the bike parents to itself
// emit along their forward axis, which the bike points along its own up axis.
#include "content/palette.h"
#include "content/templates/object_kit.h"
#include "content/templates/particle_kit.h"
#include "content/templates/templates.h"
#include "engine/audio/source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/track/destroy_with_delay.h"
#include "game/track/score_text_3d.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;
using namespace Palette;

eng::GameObject& effect(eng::Engine& e, const char* name, float lifetime) {
    eng::GameObject& o = e.createObject(name);
    o.addComponent<DestroyWithDelay>().Delay = lifetime;
    return o;
}

// Left behind on a lift pad the bike has used: a green fountain.
eng::GameObject& teleportPad(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = effect(e, "TeleportPadEffect", 1.5f);
    addBurst(o, {.color = kLiftGreen, .count = 40, .lifetime = {0.5f, 0.9f}, .speed = {3.0f, 7.0f},
                 .size = {0.25f, 0.5f}, .radius = 0.8f},
             lib.looks.sparks);
    return o;
}

// Rides with the bike across the tube: a green streak along its flight.
eng::GameObject& teleportBike(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = effect(e, "TeleportBikeEffect", 1.2f);
    addBurst(o, {.color = kLiftGreen, .count = 10, .lifetime = {0.3f, 0.5f}, .speed = {2.0f, 4.0f},
                 .size = {0.3f, 0.5f}, .shape = eng::EmitShape::Cone, .radius = 0.4f, .coneAngle = 30.0f,
                 .gravity = Vec3(0.0f), .stretch = 0.06f, .duration = 0.6f, .rate = 70.0f,
                 .space = eng::SimulationSpace::Local},
             lib.looks.sparks);
    return o;
}

eng::GameObject& pickupSpark(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = effect(e, "PickupSparkEffect", 1.0f);
    addBurst(o, {.color = kGold, .count = 12, .size = {0.15f, 0.3f}}, lib.looks.sparks);
    return o;
}

// Gold taken: a golden sparkle and the chime, whose pitch the bike raises along a run of gold.
eng::GameObject& pickupGold(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = effect(e, "PickupGoldEffect", 1.0f);
    addBurst(o, {.color = kGold, .count = 20, .lifetime = {0.25f, 0.5f}, .speed = {2.0f, 5.0f},
                 .size = {0.15f, 0.35f}, .shape = eng::EmitShape::Cone, .coneAngle = 50.0f,
                 .space = eng::SimulationSpace::Local},
             lib.looks.sparks);
    addSound(o, lib.sounds.pickupChime, false, true, 0.8f);
    return o;
}

eng::GameObject& pickupSwitch(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = effect(e, "PickupSwitchEffect", 1.2f);
    addBurst(o, {.color = kSwitchUsed, .count = 36, .lifetime = {0.4f, 0.7f}, .speed = {4.0f, 7.0f},
                 .size = {0.2f, 0.4f}, .shape = eng::EmitShape::Cone, .coneAngle = 70.0f, .stretch = 0.03f},
             lib.looks.sparks);
    addSound(o, lib.sounds.click, false, true, 0.7f);
    return o;
}

// A hit: orange sparks and a crunch.
eng::GameObject& impact(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = effect(e, "ImpactEffect", 1.2f);
    addBurst(o, {.color = kSpark, .count = 45, .lifetime = {0.25f, 0.55f}, .speed = {5.0f, 11.0f},
                 .size = {0.08f, 0.18f}, .endSize = 0.3f, .shape = eng::EmitShape::Hemisphere, .stretch = 0.04f},
             lib.looks.sparks);
    addSound(o, lib.sounds.impact, false, true, 0.9f);
    return o;
}

// The bike's end: a fireball, then smoke that lingers.
eng::GameObject& explode(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = effect(e, "ExplodeEffect", 3.0f);
    addBurst(o, {.color = kFire, .count = 90, .lifetime = {0.4f, 0.9f}, .speed = {3.0f, 9.0f},
                 .size = {0.5f, 1.1f}, .endSize = 1.8f, .radius = 0.5f, .gravity = Vec3(0.0f, 0.0f, -8.0f),
                 .drag = 2.0f},
             lib.looks.sparks);
    eng::GameObject& smoke = makeChild(e, o, "Smoke");
    addBurst(smoke, {.color = kSmoke, .count = 40, .lifetime = {1.2f, 2.2f}, .speed = {1.0f, 3.0f},
                     .size = {0.8f, 1.5f}, .endSize = 3.0f, .radius = 0.6f, .gravity = Vec3(0.0f, 0.0f, -5.0f),
                     .drag = 1.0f},
             lib.looks.smoke);
    eng::AudioSource& boom = addSound(o, lib.sounds.impact, false, true, 1.0f);
    boom.setPitch(0.6f);
    return o;
}

// One piece of the bike's life bar; the bike swaps its material between full and empty.
eng::GameObject& lifeSegment(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("LifeSegment");
    addMesh(o, lib.meshes.lifeSegment, lib.looks.lifeFull);
    // After the segment's own renderer, which is the one the bike recolours.
    addMesh(makeChild(e, o, "Outline"), lib.meshes.lifeOutline, lib.looks.lifeOutline);
    return o;
}

// "+10" for a hit the shield absorbed; it removes itself.
eng::GameObject& scoreText(eng::Engine& e, const Library&) {
    eng::GameObject& o = e.createObject("ScoreText");
    auto& text = o.addComponent<eng::TextMesh>("+10");
    text.setCharacterSize(0.8f);
    text.setAnchor(eng::TextAnchor::MiddleCenter);
    text.setAlignment(eng::TextAlignment::Center);
    text.setColor(kGold);
    o.addComponent<ScoreText3D>();
    return o;
}

} // namespace

void buildEffectTemplates(const Library& lib, Templates& out) {
    out.teleportPad = bindTemplate("TeleportPadEffect", lib, &teleportPad);
    out.teleportBike = bindTemplate("TeleportBikeEffect", lib, &teleportBike);
    out.pickupSpark = bindTemplate("PickupSparkEffect", lib, &pickupSpark);
    out.pickupGold = bindTemplate("PickupGoldEffect", lib, &pickupGold);
    out.pickupSwitch = bindTemplate("PickupSwitchEffect", lib, &pickupSwitch);
    out.impact = bindTemplate("ImpactEffect", lib, &impact);
    out.explode = bindTemplate("ExplodeEffect", lib, &explode);
    out.scoreText = bindTemplate("ScoreText", lib, &scoreText);
    out.lifeSegment = bindTemplate("LifeSegment", lib, &lifeSegment);
}

} // namespace Quarnel::Skyvane::Content
