/*
 * Builds a small headless world for the bike and camera tests and gives them helpers to place
 * contacts, step frames and read results. SetUp makes a world without a camera rig; a test that
 * needs a rig or touch input calls build() again, which replaces the engine and every object in
 * it. Pointers and references taken before such a call must not be used after it. The usual order
 * is build, set state or queue input, run frames, then check.
 */
#pragma once
// A bike on the tube floor with the children it looks up, a run controller whose own hooks are
// held off (the tests set its state and life), optionally a camera rig, and tagged contacts.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/source.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/headless.h"
#include "game/bike/bike.h"
#include "game/bike/camera_handle.h"
#include "game/data/data_storage.h"
#include "game/run/game_control.h"
#include "game/track/gate_switch.h"

// The step the tests assume for one engine frame when they turn frame counts into seconds: 90
// frames are 1.5 s.
inline constexpr float kDt = 1.0f / 60.0f;

struct BikeFixture : ::testing::Test {
    // StartsFirst: the rig is made and started (one frame) before the bike exists.
    enum class Rig { None, AfterBike, StartsFirst };

    std::unique_ptr<eng::Engine> engine;
    // Lives outside the engine, so build() does not reset it: gold and score carry over between
    // builds within one test.
    Quarnel::Skyvane::DataAssets::DataStorage data;
    GameControl* run = nullptr;
    Bike* bike = nullptr;
    // Set only by makeRig(), as is camera, so use both only after a build with AfterBike or
    // StartsFirst.
    CameraHandle* rig = nullptr;
    eng::Camera* camera = nullptr;
    eng::Transform* shadow = nullptr;
    eng::Transform* shield = nullptr;
    eng::Transform* smoke = nullptr;

    // The returned template outlives this call, so the lambda holds its own copy of the name.
    // Spawned objects carry that name, which is what named() and countNamed() search for.
    static eng::ObjectTemplate effect(std::string name, bool withSound = false) {
        return {name, [name, withSound](eng::Engine& e) -> eng::GameObject& {
                    eng::GameObject& o = e.createObject(name);
                    if (withSound) o.addComponent<eng::AudioSource>();
                    return o;
                }};
    }
    eng::ObjectTemplate goldFx = effect("GoldFx", true);
    eng::ObjectTemplate switchFx = effect("SwitchFx");
    eng::ObjectTemplate padFx = effect("PadFx");
    eng::ObjectTemplate flipFx = effect("FlipFx");
    eng::ObjectTemplate impactFx = effect("ImpactFx");
    eng::ObjectTemplate explodeFx = effect("ExplodeFx");
    eng::ObjectTemplate segment{"Segment", [](eng::Engine& e) -> eng::GameObject& {
                                    eng::GameObject& o = e.createObject("Segment");
                                    o.addComponent<eng::MeshRenderer>();
                                    return o;
                                }};
    // Two separate materials, so a test can tell which one a life segment was given.
    eng::MaterialPtr emptyMat = eng::makeMaterial({0.2f, 0.2f, 0.2f, 1.0f});
    eng::MaterialPtr fullMat = eng::makeMaterial({0.1f, 1.0f, 0.1f, 1.0f});

    void SetUp() override { build(Rig::None); }
    // HoldLife is static and outlives the fixture; without this reset a test that sets it would
    // change the ones that run later.
    void TearDown() override { GameControl::HoldLife = false; }

    // Makes the run controller first, then the bike, with the rig before or after it as asked. The
    // controller's state must be in place before any frame runs, since the bike and rig act on it.
    void build(Rig rigOrder, eng::InputPath path = eng::InputPath::Keyboard) {
        eng::HeadlessOptions options;
        options.inputPath = path;
        engine.reset(); // the previous world's statics go with it
        engine = eng::makeHeadlessEngine(std::move(options));
        {
            // The inner braces end this scope before the frame below runs; the bike is then built
            // in a second scope.
            eng::BuildScope scope(*engine);
            eng::GameObject& control = engine->createObject("GameControl");
            run = &control.addComponent<GameControl>();
            run->setEnabled(false); // its start and frame hooks need a whole stage; the tests drive it
            run->m_DataStorage = &data;
            run->GameSpeed = 0.0f;
            run->GameState = GameStates::Game;
            run->Life = 2;
            if (rigOrder == Rig::StartsFirst) makeRig();
        }
        if (rigOrder == Rig::StartsFirst) engine->frame();
        eng::BuildScope scope(*engine);
        makeBike();
        if (rigOrder == Rig::AfterBike) makeRig();
    }

    // The child objects and the AudioSource are created before the Bike component is added, and
    // the wheels and templates are assigned before the first frame. A child's name must come from
    // BikeParts, or the bike's lookup cannot find it.
    void makeBike() {
        eng::GameObject& b = engine->createObject("Bike");
        b.setTag("PlayerCar");
        // The floor of a tube of radius 5 around the z axis. contact() uses the same point by
        // default, so a new contact overlaps the bike at once.
        b.transform().setPosition({0.0f, -5.0f, 0.0f});
        eng::Transform& root = b.transform();
        eng::Transform& body = engine->createObject(BikeParts::kBody, &root).transform();
        shield = &engine->createObject(BikeParts::kShield, &body).transform();
        shield->gameObject().setActive(false);
        smoke = &engine->createObject(BikeParts::kSmoke, &body).transform();
        engine->createObject(BikeParts::kTrail, &body);
        eng::GameObject& shadowObject = engine->createObject(BikeParts::kShadow, &root);
        shadowObject.addComponent<eng::MeshRenderer>();
        shadow = &shadowObject.transform();
        engine->createObject(BikeParts::kLifePack, &root);
        eng::Transform& w0 = engine->createObject("WheelA", &root).transform();
        eng::Transform& w1 = engine->createObject("WheelB", &root).transform();
        b.addComponent<eng::AudioSource>();
        bike = &b.addComponent<Bike>();
        bike->Wheels = {&w0, &w1};
        bike->TeleportParticlePrefabs = eng::enumList<TeleportEffect, const eng::ObjectTemplate*>({&padFx, &flipFx});
        // The first pickup slot has no template; the gold and switch effects follow it.
        bike->PickupParticlePrefabs =
            eng::enumList<PickupEffect, const eng::ObjectTemplate*>({nullptr, &goldFx, &switchFx});
        bike->ImpactParticlePrefabs = &impactFx;
        bike->ExplodeParticlePrefabs = &explodeFx;
        bike->LifeSegmentPrefabs = &segment;
        bike->LifePartMats = eng::enumList<LifePartMat, eng::MaterialPtr>({emptyMat, fullMat});
    }

    void makeRig() {
        eng::GameObject& r = engine->createObject("CameraRig");
        rig = &r.addComponent<CameraHandle>();
        eng::GameObject& c = engine->createObject("Camera", &r.transform());
        // The camera tests compare against this exact offset through kCameraStart, so the two must
        // change together.
        c.transform().setLocalPosition({0.0f, 0.5f, -1.0f});
        camera = &c.addComponent<eng::Camera>();
        rig->MyCamera = camera;
    }

    // A contact the bike's queries can find, a small sphere at `at` (the bike's spot by default).
    eng::GameObject& contact(const std::string& tag, eng::Vec3 at = {0.0f, -5.0f, 0.0f}) {
        // The tag also serves as the object's name. The engine owns the object, so a caller who
        // wants to know whether it was consumed keeps it in a GoRef.
        eng::GameObject& o = engine->createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<eng::SphereCollider>().setRadius(0.2f);
        return o;
    }
    GateSwitch& gateSwitch(bool activated) {
        GateSwitch& s = contact("GateSwitch").addComponent<GateSwitch>();
        s.Activated = activated;
        return s;
    }

    eng::Input& input() const { return engine->module<eng::Input>(); }
    eng::AudioSource& engineSound() const { return *bike->gameObject().getComponent<eng::AudioSource>(); }
    // Reads the renderer's enabled flag, not whether the shadow object is active.
    bool shadowOn() const { return shadow->gameObject().getComponent<eng::MeshRenderer>()->enabled(); }
    // The motion tests take this vector's length as the distance from the tube axis, which holds
    // only while z stays 0: (0, -5, 0) is 5 from the axis.
    eng::Vec3 bikePosition() const { return bike->transform().position(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }
    // Places the bike on the ceiling as a landed flip would leave it.
    void toCeiling() {
        bike->VerticalPos = 1.0f;
        bike->transform().setPosition({0.0f, 5.0f, 0.0f});
        // Forward stays +z while up becomes -y, so the bike's top faces the axis as it does on the
        // floor.
        bike->transform().setRotation(eng::lookRotation({0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}));
    }
    // Skips destroyed objects, as a consumed object may still be in the engine's list.
    int countNamed(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine->objects()) {
            if (!o->destroyed() && o->name() == name) ++n;
        }
        return n;
    }
};
