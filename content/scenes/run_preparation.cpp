/*
 * Walks through the meshes, materials, quads and sounds a run may need and passes them to the
 * renderer and the audio backend ahead of use. Meshes and materials are prepared separately, not
 * in their real pairs: the meshes share one material, and the materials share one small mesh. An
 * engine without a renderer or audio module skips that half, and empty mesh and material pointers
 * are passed over.
 */
#include "content/scenes/run_preparation.h"

#include <initializer_list>

#include "content/library.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/particle_system.h"
#include "engine/render/render.h"
#include "engine/render/text_mesh.h"
#include "game/replay/ghost_look.h"

namespace Quarnel::Skyvane::Content {

namespace {

void prepareSounds(eng::Engine& engine, const Sounds& sounds) {
    eng::Audio* audio = engine.findModule<eng::Audio>();
    if (!audio) return;
    for (const eng::ClipPtr& clip : {sounds.engineHum, sounds.trainRumble, sounds.gateSlide, sounds.pickupChime}) {
        audio->backend().prepare(clip);
    }
    // The gallery's clips come from the same list that placeAudio gives to SoundGallery, so a clip
    // added there is prepared here without further work.
    for (const eng::ClipPtr& clip : sounds.gallery()) audio->backend().prepare(clip);
}

void prepareLooks(eng::Engine& engine, const Library& lib, std::size_t stage) {
    eng::Render* render = engine.findModule<eng::Render>();
    // Has to come before `stage` is used as an index. The same number also indexes
    // backgroundDecor, which must cover as many stages as the looks do.
    if (!render || stage >= lib.looks.stages.size()) return;
    const Meshes& m = lib.meshes;
    const Looks& l = lib.looks;
    const StageLooks& s = l.stages[stage];

    // Each mesh once, for its upload; the material does not matter for that.
    std::initializer_list<const eng::MeshPtr*> meshes = {
        &m.road, &m.roadRails, &m.roadRibs, &m.background, &m.backgroundDecor[stage], &m.bikeFrame, &m.wheel,
        &m.shield, &m.shadow, &m.lifeSegment, &m.lifeOutline, &m.roadBlock, &m.roadBlockLamp, &m.liftPadBase,
        &m.liftPadArrows, &m.axisPillar, &m.axisPillarBands, &m.trainBody, &m.trainWindows, &m.gear, &m.gearHub,
        &m.switchBase, &m.switchFace, &m.gateFrame, &m.gateDoor, &m.laserCore, &m.laserGlow, &m.laserEmitters,
        &m.coin};
    for (const eng::MeshPtr* mesh : meshes) {
        if (*mesh && l.painted) render->prepare(**mesh, *l.painted);
    }
    // One index serves both arrays, so every shell needs an entry in bikeLights at the same
    // position, even if it is empty.
    for (std::size_t b = 0; b < m.bikeShells.size(); ++b) {
        for (const eng::MeshPtr& mesh : {m.bikeShells[b], m.bikeLights[b]}) {
            if (mesh && l.painted) render->prepare(*mesh, *l.painted);
        }
    }
    // Each material once, for the driver's state: on a small mesh, as only the state matters.
    const eng::Mesh* small = m.coin.get();
    // Without the coin mesh there is nothing to carry the materials, and the function ends here,
    // before the ghost and the quads as well.
    if (!small) return;
    std::initializer_list<const eng::MaterialPtr*> materials = {
        &l.painted, &l.glowing, &l.shield, &l.shadow, &l.lifeFull, &l.lifeEmpty, &l.lifeOutline, &l.switchIdle,
        &l.switchUsed, &l.laserCore, &l.laserGlow, &l.coin, &s.road, &s.rails, &s.background};
    for (const eng::MaterialPtr* material : materials) {
        if (*material) render->prepare(*small, **material);
    }
    for (const eng::MaterialPtr& paint : l.bikePaints) {
        if (paint) render->prepare(*small, *paint);
    }
    // The ghost's look is an optional shared asset: a run without one, or with one that has no
    // material, just goes on.
    if (const auto* ghost = engine.assets().find<Replay::GhostLook>(); ghost && ghost->material) {
        render->prepare(*small, *ghost->material);
    }
    // The bursts' quads and the score text's glyphs.
    for (const eng::MaterialPtr* material : {&l.sparks, &l.smoke, &l.dust}) {
        if (*material) render->prepareQuads(**material, nullptr);
    }
    render->prepareQuads(eng::ParticleSystem::defaultMaterial(), nullptr);
    // Glyphs are quads cut from the font's texture, so that texture goes along; the particle
    // materials above pass none.
    render->prepareQuads(eng::TextMesh::defaultMaterial(), eng::BitmapFont::builtin()->texture.get());
}

} // namespace

void prepareRun(eng::Engine& engine, const Library& lib, std::size_t stage) {
    prepareLooks(engine, lib, stage);
    prepareSounds(engine, lib.sounds);
}

} // namespace Quarnel::Skyvane::Content
