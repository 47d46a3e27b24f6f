#pragma once
// A run controller with small marker templates, a bike and a sound gallery, started on the
// headless engine and left in GoBehind until a test moves it on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/runtime/headless.h"
#include "game/audio/sound_gallery.h"
#include "game/bike/bike.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"
#include "game/run/game_control.h"
#include "game/run/road_objects.h"
#include "game/track/gate.h"
#include "game/track/gate_switch.h"
#include "game/track/laser.h"

struct SpawnFixture : ::testing::Test {
    eng::LogCapture log; // before the engine, so the start hook's lines are kept
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    Quarnel::Skyvane::DataAssets::DataStorage data;
    Quarnel::Skyvane::DataAssets::Contents contents;

    // The obstacles only need to be found again; the three whose components the spawners
    // return or set carry them. Gears and gates turn in their templates, which the spawners keep.
    static eng::ObjectTemplate marker(std::string name, eng::Quat rotation = eng::kIdentity) {
        return {name, [name, rotation](eng::Engine& e) -> eng::GameObject& {
                    eng::GameObject& o = e.createObject(name);
                    o.transform().setRotation(rotation);
                    return o;
                }};
    }
    template <class C>
    static eng::ObjectTemplate withComponent(std::string name, eng::Quat rotation = eng::kIdentity) {
        return {name, [name, rotation](eng::Engine& e) -> eng::GameObject& {
                    eng::GameObject& o = e.createObject(name);
                    o.transform().setRotation(rotation);
                    o.addComponent<C>();
                    return o;
                }};
    }

    // The bike's named parts, so it settles quietly; only its wall matters here.
    eng::ObjectTemplate lifeSegment = marker("LifeSegment");
    eng::ObjectTemplate bikeTemplate{"Bike", [this](eng::Engine& e) -> eng::GameObject& {
                                         eng::GameObject& o = e.createObject("Bike");
                                         o.setTag("PlayerCar");
                                         o.addComponent<eng::AudioSource>();
                                         eng::GameObject& body = e.createObject(BikeParts::kBody, &o.transform());
                                         for (const char* part :
                                              {BikeParts::kTrail, BikeParts::kShield, BikeParts::kSmoke})
                                             e.createObject(part, &body.transform());
                                         e.createObject(BikeParts::kShadow, &o.transform());
                                         e.createObject(BikeParts::kLifePack, &o.transform());
                                         Bike& b = o.addComponent<Bike>();
                                         b.LifeSegmentPrefabs = &lifeSegment;
                                         b.LifePartMats = eng::enumList<LifePartMat, eng::MaterialPtr>(
                                             {eng::makeMaterial({}), eng::makeMaterial({})});
                                         return o;
                                     }};
    // One marker per kind, named as the content names it, in kind order.
    std::vector<eng::ObjectTemplate> roadObjects;
    std::vector<eng::ObjectTemplate> pickups;

    // The three whose components the spawners return or set carry them. Gears, gates and axis
    // blocks turn in their templates, which the spawners keep.
    static eng::ObjectTemplate roadMarker(RoadObject kind) {
        const std::string name = templateName(kind);
        switch (kind) {
        case RoadObject::AxisBlock: return marker(name, eng::euler(0.0f, 0.0f, 33.0f));
        case RoadObject::Gear: return marker(name, eng::euler(0.0f, 0.0f, 30.0f));
        case RoadObject::GateSwitch: return withComponent<GateSwitch>(name);
        case RoadObject::Gate: return withComponent<Gate>(name, eng::euler(0.0f, 0.0f, 15.0f));
        case RoadObject::Laser: return withComponent<Laser>(name);
        default: return marker(name);
        }
    }

    GameControl* control = nullptr;
    Bike* bike = nullptr;

    void SetUp() override {
        contents.m_PlayerBikes.resize(1);
        contents.m_PlayerBikes[0].m_Prefab = &bikeTemplate;
        {
            eng::BuildScope scope(*engine);
            eng::GameObject& sounds = engine->createObject("Sounds");
            sounds.addComponent<eng::AudioSource>();
            sounds.addComponent<SoundGallery>().sounds = {clip("BikeStart1"), clip("Train3")};

            eng::GameObject& run = engine->createObject("GameControl");
            control = &run.addComponent<GameControl>();
            for (RoadObject kind : eng::enumValues<RoadObject>()) roadObjects.push_back(roadMarker(kind));
            for (Pickup kind : eng::enumValues<Pickup>()) pickups.push_back(marker(templateName(kind)));
            for (const eng::ObjectTemplate& t : roadObjects) control->RoadObjectPrefabs.push_back(&t);
            for (const eng::ObjectTemplate& t : pickups) control->PickupPrefabs.push_back(&t);
            control->m_DataStorage = &data;
            control->m_Contents = &contents;
        }
        engine->frame(); // start hook: bike, level 0, GoBehind
        bike = Bike::CurrentPlayerBike;
        ASSERT_NE(bike, nullptr);
        ASSERT_EQ(control->GameState, GameStates::GoBehind);
    }

    static eng::ClipPtr clip(std::string name) {
        auto c = std::make_shared<eng::AudioClip>();
        c->name = std::move(name);
        c->samples.assign(4410, 0.1f);
        return c;
    }

    // Places the next pattern now, whatever the spawn clock says.
    void placeNext() {
        control->LastSpawnZ = control->MaxRoadZ;
        control->UpdateGameplay();
    }
    // Plays `types` from their first entry in a fresh level.
    void playList(std::vector<SpawnTypes> types) {
        control->SpawnArray = std::move(types);
        control->SpawnArrayCounter = 0;
        control->LevelSpawnCounter = 0;
    }

    // Live objects named `name`, made after the object with id `after`.
    std::vector<eng::GameObject*> named(const std::string& name, std::uint64_t after = 0) const {
        std::vector<eng::GameObject*> out;
        for (const auto& o : engine->objects()) {
            if (!o->destroyed() && o->id() > after && o->name() == name) out.push_back(o.get());
        }
        return out;
    }
    std::uint64_t newestId() const { return engine->objects().back()->id(); }
    std::size_t patternsLogged() const { return log.count(" -- Type "); }
};

// Angle about the tube's axis of an object on a wall of radius `radius`, in lanes.
inline float laneOf(const eng::GameObject& o, float wall) {
    const eng::Vec3 p = o.transform().position();
    return std::atan2(-p.x * wall, p.y * wall) * eng::kRadToDeg / 25.0f;
}

// Rotation about z in degrees, in (-180, 180].
inline float rollOf(const eng::GameObject& o) {
    const eng::Vec3 x = o.transform().rotation() * eng::Vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x) * eng::kRadToDeg;
}

// a - b wrapped into (-180, 180].
inline float angleDelta(float a, float b) { return std::remainder(a - b, 360.0f); }
