/*
 * Exercises the registered game content from the outside: the catalogue of bikes and stages, the
 * object templates, and the scenes built from them. A small fixture looks the library up on the
 * engine; the tests then instantiate templates or load a scene, step frames, and read back
 * components, audio events and logged errors. The bike, the run controller and the sound table are
 * reached through static pointers, so the load or instantiation has to come before the read.
 * Frames count as sixtieths of a second throughout. Uniqueness is checked by filling a set and
 * comparing its size with the number of items.
 */
#include <set>
#include <string>
#include <vector>

#include "content/library.h"
#include "engine/audio/source.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_gallery.h"
#include "game/bike/bike.h"
#include "game/run/game_control.h"
#include "game/run/road_objects.h"
#include "game/track/gate.h"
#include "game/track/gate_switch.h"
#include "game/track/gear.h"
#include "game/track/laser.h"
#include "game/track/lift_pad.h"
#include "game/track/pickup_base.h"
#include "game/track/road_block_a.h"
#include "game/track/road_part.h"
#include "game/track/score_text_3d.h"
#include "game/track/train.h"
#include "ui_fixture.h"

using Quarnel::Skyvane::Content::findLibrary;
using Quarnel::Skyvane::Content::Library;

namespace {

// Adds shorthands to the shared fixture. Both accessors look their target up on each call, so they
// follow a scene load instead of keeping a stale reference.
struct Content : ui_test::ContentFixture {
    // Dereferences the lookup result without a null check, so the content must already be
    // registered on this engine.
    const Library& lib() const { return *findLibrary(*engine); }

    // Every collider in the object's tree, with the tag of the object that carries it.
    static void colliders(eng::GameObject& root, std::vector<eng::Collider*>& out) {
        // Fills the caller's vector with the colliders themselves; a caller that needs the tag
        // reads it through the collider's gameObject().
        root.getComponentsInChildren<eng::Collider>(out, true);
    }
    // One renderer with a non-empty mesh and a material is enough. A tree without renderers, or
    // whose renderers each lack triangles or a material, gives false.
    static bool drawsSomething(eng::GameObject& root) {
        std::vector<eng::MeshRenderer*> renderers;
        root.getComponentsInChildren<eng::MeshRenderer>(renderers, true);
        for (auto* r : renderers) {
            // The mesh pointer is tested before its triangle count is read, because a renderer may
            // hold no mesh.
            if (r->mesh() && r->mesh()->triangleCount() > 0 && r->material()) return true;
        }
        return false;
    }
    // Valid only once a scene holding a run controller is loaded; before that there may be no
    // instance behind the pointer to dereference.
    GameControl& run() const { return *GameControl::CurrentGameCotntrol; }
};

} // namespace

// Walks the catalogue and cross-checks it against the scene registry, then does a load of the
// player data with the log captured to show that the store and the catalogue are already bound.
TEST_F(Content, RegistersBothScenesAndACatalogueWhoseScenesExist) {
    EXPECT_TRUE(engine->scenes().has("Stage1"));
    EXPECT_TRUE(engine->scenes().has("MainMenu"));
    const auto& bikes = contents().m_PlayerBikes;
    // The catalogue may hold one to four bikes. An empty list would let the loop below pass
    // without checking anything, hence the hard stop.
    ASSERT_GE(bikes.size(), 1u);
    ASSERT_LE(bikes.size(), 4u);
    std::set<std::string> titles;
    for (const auto& b : bikes) {
        EXPECT_NE(b.m_Prefab, nullptr);
        EXPECT_NE(b.m_TitleEnglish, "none");
        EXPECT_NE(b.m_TitleFarsi, "none");
        EXPECT_GE(b.m_Price, 0);
        titles.insert(b.m_TitleEnglish);
    }
    // The set drops duplicates: four bikes of which two share an English title would leave three
    // entries and fail here.
    EXPECT_EQ(titles.size(), bikes.size());
    const auto& stages = contents().m_Stages;
    // Also guards the stages[0] access below, which would be out of range on an empty list.
    ASSERT_GE(stages.size(), 1u);
    ASSERT_LE(stages.size(), 4u);
    EXPECT_EQ(stages[0].m_SceneName, "Stage1");
    for (const auto& s : stages) EXPECT_TRUE(engine->scenes().has(s.m_SceneName)) << s.m_SceneName;
    // The player data is bound to the store and the catalogue: a load works at once.
    eng::LogCapture log;
    // The capture starts just before this call, so an error counted below comes from the load and
    // not from the registration.
    data().LoadData();
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
    // The unlock list has four slots, the same number as the upper limit on bikes checked above.
    EXPECT_EQ(data().m_BikeUnlocked.size(), 4u);
}

// Takes the addresses of the library, the catalogue and the player data, registers again, and
// expects the same addresses back.
TEST_F(Content, ASecondRegistrationKeepsTheAssetsTheScenesHold) {
    const Library* first = findLibrary(*engine);
    auto* catalogue = &contents();
    auto* player = &data();
    eng::LogCapture log;
    registerContent(*engine);
    // Addresses are compared, not contents: the run controller keeps plain references to these
    // assets, so an equal but rebuilt copy would leave a loaded scene pointing at the old one.
    EXPECT_EQ(findLibrary(*engine), first);
    EXPECT_EQ(&contents(), catalogue);
    EXPECT_EQ(&data(), player);
    // The repeated call must say so in exactly one log line; silence fails as well as extra
    // output.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Content, TheRunControllerGetsEveryListItIndexes) {
    load("Stage1");
    GameControl& r = run();
    // The sizes are asserted before elements are read. Eight matches the number of road object
    // kinds, since a kind's index selects its prefab.
    ASSERT_EQ(r.RoadObjectPrefabs.size(), 8u);
    for (const auto* t : r.RoadObjectPrefabs) EXPECT_NE(t, nullptr);
    ASSERT_EQ(r.PickupPrefabs.size(), 1u);
    EXPECT_NE(r.PickupPrefabs[0], nullptr);
    ASSERT_EQ(r.RoadPartPrefabs.size(), 1u);
    ASSERT_EQ(r.BackgroundPartPrefabs.size(), 1u);
    EXPECT_NE(r.ScoreTextPrefab, nullptr);
    // The controller must hold the very objects the fixture sees, so that gold or unlocks changed
    // through one are visible through the other.
    EXPECT_EQ(r.m_Contents, &contents());
    EXPECT_EQ(r.m_DataStorage, &data());
    // The first segments reach the streaming horizon.
    ASSERT_TRUE(r.LastRoadPart);
    ASSERT_TRUE(r.LastBackgroundPart);
    // The end point of the last road part marks how far the road has been laid right after the
    // load, before a frame is run by this test.
    EXPECT_GE(r.LastRoadPart->EndPoint->position().z, 200.0f);
    // The template is instantiated because its text and components can be read only from a built
    // object.
    eng::GameObject& bonus = engine->instantiate(*r.ScoreTextPrefab);
    ASSERT_NE(bonus.getComponent<eng::TextMesh>(), nullptr);
    EXPECT_EQ(bonus.getComponent<eng::TextMesh>()->text(), "+10");
    EXPECT_NE(bonus.getComponent<ScoreText3D>(), nullptr);
    // Every named sound the game plays is in the table.
    ASSERT_NE(SoundGallery::MainSoundGallery, nullptr);
    // Sounds are looked up by these strings, so a renamed entry would otherwise go unnoticed until
    // the moment it should play.
    for (const char* name : {"BikeStart1", "Train3", "Button1", "Click", "Pick1", "BikeImpact1", "Music1"}) {
        EXPECT_TRUE(SoundGallery::MainSoundGallery->SoundList.contains(name)) << name;
    }
}

// A kind added to the spawners' list without a template is caught here.
TEST_F(Content, EveryRoadObjectAndPickupHasItsTemplate) {
    const auto& t = lib().templates;
    const auto list = t.roadObjects();
    // Must hold before the loop, which uses the enum index of each kind as a position in the list.
    ASSERT_EQ(list.size(), eng::enumCount<RoadObject>());
    for (RoadObject kind : eng::enumValues<RoadObject>()) {
        const eng::ObjectTemplate& o = *list[eng::enumIndex(kind)];
        EXPECT_TRUE(o.build) << templateName(kind);
        // The name is checked on the template and again on the built object, so a build function
        // that renames its object is caught too.
        EXPECT_EQ(o.name, templateName(kind));
        EXPECT_EQ(engine->instantiate(o).name(), templateName(kind));
    }
    ASSERT_EQ(t.pickups().size(), eng::enumCount<Pickup>());
    // Pickups are fetched by kind through pickup(), so here the list size and the lookup are
    // checked separately.
    for (Pickup kind : eng::enumValues<Pickup>()) {
        EXPECT_TRUE(t.pickup(kind).build) << templateName(kind);
        EXPECT_EQ(t.pickup(kind).name, templateName(kind));
    }
}

// Per obstacle kind: the tag its colliders bear and the component that drives it.
TEST_F(Content, ObstaclesBearTheirContactTagsAndLookDifferent) {
    // One row per kind. The predicate is a plain function pointer, which works because the lambdas
    // in the table capture nothing.
    struct Case {
        RoadObject kind;
        const char* tag;
        bool (*driven)(eng::GameObject&);
    };
    const Case cases[] = {
        {RoadObject::RoadBlock, "RoadBlock",
         [](eng::GameObject& o) { return o.getComponent<RoadBlockA>() != nullptr; }},
        {RoadObject::LiftPad, "LiftPad", [](eng::GameObject& o) { return o.getComponent<LiftPad>() != nullptr; }},
        {RoadObject::AxisBlock, "RoadBlock",
         [](eng::GameObject& o) { return o.getComponent<RoadBlockA>() != nullptr; }},
        {RoadObject::Train, "RoadBlock", [](eng::GameObject& o) { return o.getComponent<Train>() != nullptr; }},
        {RoadObject::Gear, "RoadBlock", [](eng::GameObject& o) { return o.getComponent<Gear>() != nullptr; }},
        {RoadObject::GateSwitch, "GateSwitch",
         [](eng::GameObject& o) { return o.getComponent<GateSwitch>() != nullptr; }},
        {RoadObject::Gate, "RoadBlock", [](eng::GameObject& o) { return o.getComponent<Gate>() != nullptr; }},
        {RoadObject::Laser, "Laser", [](eng::GameObject& o) { return o.getComponent<Laser>() != nullptr; }},
    };
    // Compares counts at compile time, so adding a kind to the enum stops the build until a row is
    // added here.
    static_assert(std::size(cases) == eng::enumCount<RoadObject>(), "a case per kind");
    std::set<const eng::Mesh*> looks;
    for (const Case& c : cases) {
        const char* name = templateName(c.kind);
        // Objects from earlier rows stay alive, which keeps their meshes allocated, so the
        // addresses gathered in the set cannot be reused by a later mesh.
        eng::GameObject& o = engine->instantiate(lib().templates.roadObject(c.kind));
        EXPECT_TRUE(c.driven(o)) << name;
        EXPECT_TRUE(drawsSomething(o)) << name;
        std::vector<eng::Collider*> found;
        colliders(o, found);
        // Without this stop, an object with no collider would pass the tag loop below with nothing
        // checked.
        ASSERT_FALSE(found.empty()) << name;
        // The tag is read from the object carrying the collider, which may be a child, so tagging
        // just the root is not enough when colliders sit deeper.
        for (eng::Collider* col : found) EXPECT_EQ(col->gameObject().tag(), c.tag) << name;
        // Meshes are told apart by address; two kinds sharing one mesh object would shrink the
        // set.
        looks.insert(o.getComponentInChildren<eng::MeshRenderer>(true)->mesh().get());
    }
    eng::GameObject& gold = engine->instantiate(lib().templates.pickup(Pickup::Gold));
    EXPECT_EQ(gold.tag(), "PickupGold");
    ASSERT_NE(gold.getComponent<eng::SphereCollider>(), nullptr);
    // A trigger reports the overlap without blocking, so the bike can ride through the gold.
    EXPECT_TRUE(gold.getComponent<eng::SphereCollider>()->isTrigger());
    EXPECT_NE(gold.getComponent<PickupBase>(), nullptr);
    looks.insert(gold.getComponent<eng::MeshRenderer>()->mesh().get());
    EXPECT_EQ(looks.size(), 9u); // nine kinds, nine models
}

// Checks the references that the gate and the switch need at run time, which the templates must
// have filled in.
TEST_F(Content, GateAndSwitchAreWiredForOpening) {
    eng::GameObject& g = engine->instantiate(lib().templates.roadObject(RoadObject::Gate));
    Gate& gate = *g.getComponent<Gate>();
    ASSERT_EQ(gate.Doors.size(), 2u);
    for (const auto& door : gate.Doors) {
        eng::Transform* d = door.get();
        ASSERT_NE(d, nullptr);
        // The doors carry the obstacle tag themselves, since contact is judged by the tag of the
        // object that was hit.
        EXPECT_EQ(d->gameObject().tag(), "RoadBlock");
        EXPECT_TRUE(d->isChildOf(*gate.BaseGate)); // the doors turn with the frame
    }
    EXPECT_TRUE(gate.DustParticle);
    ASSERT_NE(g.getComponent<eng::AudioSource>(), nullptr);
    EXPECT_NE(g.getComponent<eng::AudioSource>()->clip(), nullptr);

    GateSwitch& s = *engine->instantiate(lib().templates.roadObject(RoadObject::GateSwitch)).getComponent<GateSwitch>();
    ASSERT_TRUE(s.QuadRenderer);
    ASSERT_NE(s.ActivateMat, nullptr);
    // The quad has to start with a different material, or swapping in ActivateMat would show no
    // change.
    EXPECT_NE(s.QuadRenderer->material(), s.ActivateMat);
}

// Builds the bikes one at a time, because each one registers itself in the single static
// CurrentPlayerBike.
TEST_F(Content, EveryBikeHasItsPartsEffectsAndSounds) {
    for (const auto& entry : contents().m_PlayerBikes) {
        eng::GameObject& o = engine->instantiate(*entry.m_Prefab);
        EXPECT_EQ(o.tag(), "PlayerCar");
        for (const char* path :
             {"BodyBaseA", "BodyBaseA/Shield", "BodyBaseA/Smoke", "BodyBaseA/TrailParticle", "Shadow", "LifePack"}) {
            // Paths are relative to the bike's root, with a slash stepping down to a child, so
            // moving a part under another parent breaks the lookup.
            EXPECT_NE(o.transform().find(path), nullptr) << path;
        }
        Bike& b = *o.getComponent<Bike>();
        // The pointer is already set when instantiate returns; no frame has run yet.
        EXPECT_EQ(Bike::CurrentPlayerBike, &b);
        // The particle lists need one entry per effect, so a new enum value without a prefab fails
        // here.
        ASSERT_EQ(b.TeleportParticlePrefabs.size(), eng::enumCount<TeleportEffect>());
        ASSERT_EQ(b.PickupParticlePrefabs.size(), eng::enumCount<PickupEffect>());
        for (const auto* t : b.TeleportParticlePrefabs) EXPECT_NE(t, nullptr);
        for (const auto* t : b.PickupParticlePrefabs) EXPECT_NE(t, nullptr);
        EXPECT_NE(b.ImpactParticlePrefabs, nullptr);
        EXPECT_NE(b.ExplodeParticlePrefabs, nullptr);
        EXPECT_NE(b.LifeSegmentPrefabs, nullptr);
        ASSERT_EQ(b.Wheels.size(), 2u);
        // Two entries naming the same wheel would satisfy the size check but leave the other wheel
        // out.
        EXPECT_NE(b.Wheels[0], b.Wheels[1]);
        EXPECT_EQ(b.LifePartMats.size(), eng::enumCount<LifePartMat>());
        EXPECT_FALSE(b.BikeMats.empty());
        ASSERT_NE(b.MainRenderer, nullptr);
        EXPECT_GE(b.MaxLife, 1);
        // The shield and the smoke wait hidden until the bike shows them.
        EXPECT_FALSE(b.Shield->gameObject().activeSelf());
        EXPECT_FALSE(b.Smoke->gameObject().activeSelf());
        auto* engineSound = o.getComponent<eng::AudioSource>();
        ASSERT_NE(engineSound, nullptr);
        EXPECT_TRUE(engineSound->loop());
        EXPECT_NE(engineSound->clip(), nullptr);
        // The bike is destroyed and a frame is run before the next one is built, so the old bike
        // is cleared away when the pointer is checked again.
        engine->destroy(o);
        engine->frame();
    }
}

TEST_F(Content, TheGoldEffectChimesWhenCreatedAndEveryEffectRemovesItself) {
    const auto& t = lib().templates;
    // Earlier sounds are dropped so that the count of one below belongs to this instantiation
    // alone.
    sound().clearEvents();
    engine->instantiate(t.pickupGold);
    EXPECT_EQ(sound().count(eng::AudioEvent::Kind::Play, "PickupChime"), 1u);
    for (const eng::ObjectTemplate* fx : {&t.teleportPad, &t.teleportBike, &t.pickupSpark, &t.pickupSwitch, &t.impact,
                                          &t.explode}) {
        engine->instantiate(*fx);
    }
    // After one second there must still be particle systems around; otherwise the later check for
    // zero could pass because nothing was created.
    engine->runFrames(60);
    std::vector<eng::ParticleSystem*> systems;
    for (const auto& o : engine->objects()) o->getComponents<eng::ParticleSystem>(systems);
    EXPECT_FALSE(systems.empty());
    // Brings the total to five seconds, by which time the seven effects, the gold one included,
    // must have removed themselves.
    engine->runFrames(4 * 60);
    for (const char* name : {"PickupGoldEffect", "TeleportPadEffect", "TeleportBikeEffect", "PickupSparkEffect",
                             "PickupSwitchEffect", "ImpactEffect", "ExplodeEffect"}) {
        EXPECT_EQ(liveNamed(name), 0u) << name;
    }
}

// Runs the stage without input for 300 frames, so the intro has to hand over to the Game state by
// itself and the bike has to be active by then.
TEST_F(Content, FiveSecondsOfTheStageReachTheRunWithTheRoadStreamingAndNoErrors) {
    // Opened before the load, so errors raised while the scene is built count as well.
    eng::LogCapture log;
    load("Stage1");
    // Remembers the id of the newest object right after the load. Ids grow with creation, so a
    // road part with a higher id was laid while the stage ran.
    const std::uint64_t firstId = engine->objects().back()->id();
    engine->runFrames(5 * 60);
    EXPECT_EQ(run().GameState, GameStates::Game);
    ASSERT_NE(Bike::CurrentPlayerBike, nullptr);
    EXPECT_TRUE(Bike::CurrentPlayerBike->gameObject().activeInHierarchy());
    std::size_t newRoads = 0;
    for (const auto& o : engine->objects()) newRoads += (o->id() > firstId && o->name() == "RoadPart") ? 1 : 0;
    EXPECT_GT(newRoads, 0u);
    // Parts behind the bike may be gone by now, so this checks that enough road is still present,
    // separately from the new parts counted above.
    EXPECT_GE(liveNamed("RoadPart"), 6u);
    // The music and the engine hum are looping clips of their own.
    const eng::AudioEvent* music = sound().last(eng::AudioEvent::Kind::Play, "Music1");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    const eng::AudioEvent* hum = sound().last(eng::AudioEvent::Kind::Play, "EngineHum");
    ASSERT_NE(hum, nullptr);
    EXPECT_TRUE(hum->loop);
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}

TEST_F(Content, TheMainMenuStartsTheSelectedStageOnReturnOrATapOnPlay) {
    using Feed = void (*)(eng::Engine&);
    // Two ways to give the same command, a key press and a touch, each run against a freshly
    // loaded menu.
    const Feed feeds[] = {
        [](eng::Engine& e) { e.module<eng::Input>().queueKey(eng::Key::Return, true); },
        [](eng::Engine& e) {
            const eng::Rect r = e.find("Btn_Play")->getComponent<eng::RectTransform>()->screenRect();
            // Aims at the middle of the button, worked out from its laid-out rectangle, so the tap
            // follows the layout instead of fixed pixels.
            const eng::Vec2 at(r.x + 0.5f * r.width, r.y + 0.5f * r.height);
            e.module<eng::Input>().queueTouch(0, at, eng::TouchPhase::Began);
            // The frame between the two phases lets the button see the press before the release.
            e.frame();
            e.module<eng::Input>().queueTouch(0, at, eng::TouchPhase::Ended);
        },
    };
    for (Feed feed : feeds) {
        eng::LogCapture log;
        load("MainMenu");
        // Half a second without input must leave the menu open, which shows that the later scene
        // change comes from the feed.
        engine->runFrames(30);
        EXPECT_EQ(engine->activeScene(), "MainMenu");
        feed(*engine);
        engine->runFrames(2);
        EXPECT_EQ(engine->activeScene(), "Stage1");
        EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
        // The first feed presses Return and does not let go. Releasing it and running a frame
        // keeps the held key from starting the stage in the next round.
        engine->module<eng::Input>().releaseAll();
        engine->frame();
    }
}

TEST_F(Content, FourBikesEachWithItsOwnModelAndFeelFirstFreeThenDearer) {
    const auto& bikes = contents().m_PlayerBikes;
    ASSERT_EQ(bikes.size(), 4u);
    EXPECT_EQ(bikes[0].m_Price, 0);
    std::set<const eng::Mesh*> shells;
    std::set<float> turns;
    for (std::size_t i = 0; i < bikes.size(); ++i) {
        // Prices must rise strictly. The first bike is skipped because i - 1 would wrap round on
        // an unsigned index of zero.
        if (i > 0) EXPECT_GT(bikes[i].m_Price, bikes[i - 1].m_Price) << i;
        eng::GameObject& o = engine->instantiate(*bikes[i].m_Prefab);
        Bike* b = o.getComponent<Bike>();
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->MainRenderer, nullptr);
        // MainRenderer has a more general type, so the cast gives null when the bike's main
        // renderer is not a mesh renderer.
        auto* shell = dynamic_cast<eng::MeshRenderer*>(b->MainRenderer);
        ASSERT_NE(shell, nullptr);
        shells.insert(shell->mesh().get());
        turns.insert(b->TurnSpeed);
        EXPECT_GE(b->MaxLife, 1);
        EXPECT_GT(b->AbsorbRadius, 0.0f);
    }
    EXPECT_EQ(shells.size(), bikes.size());
    // Turn speeds are compared exactly, so two bikes with the same value would feel alike and fail
    // here.
    EXPECT_EQ(turns.size(), bikes.size());
}

TEST_F(Content, EveryStageSceneRunsOnItsOwnRoadAndPricesRiseFromFree) {
    const auto& stages = contents().m_Stages;
    ASSERT_EQ(stages.size(), 4u);
    EXPECT_EQ(stages[0].m_Price, 0);
    std::set<const eng::Material*> roads;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (i > 0) EXPECT_GT(stages[i].m_Price, stages[i - 1].m_Price) << i;
        ASSERT_NE(stages[i].m_Icon, nullptr);
        EXPECT_NE(stages[i].m_Icon->texture, nullptr);
        // A fresh capture per stage ties an error to the scene being loaded, whose name the checks
        // above also use.
        eng::LogCapture log;
        load(stages[i].m_SceneName);
        EXPECT_EQ(engine->activeScene(), stages[i].m_SceneName);
        EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
        ASSERT_NE(GameControl::CurrentGameCotntrol, nullptr);
        // Checked first because the next line reaches through the pointer to the road's renderer.
        ASSERT_NE(run().LastRoadPart, nullptr);
        auto* road = run().LastRoadPart->gameObject().getComponent<eng::MeshRenderer>();
        ASSERT_NE(road, nullptr);
        // The material of the last road part stands for the whole stage; two stages sharing one
        // would leave fewer entries than stages.
        roads.insert(road->material().get());
    }
    EXPECT_EQ(roads.size(), stages.size());
}
