/*
 * Places pickups, hazards, pads and switches in contact with the bike, steps the engine, and
 * checks counters, effects, shaking, vibration and the life bar. Each test follows the same path:
 * contact() puts an object in reach, frames() lets the bike walk its contacts, and the assertions
 * read the run data, the bike's getters and the effect objects left in the engine. Timings are
 * counted in frames of 1/60 s, so the order and number of frames() calls is part of what is
 * tested. A hit starts a spell of immunity that later contacts in the same test have to wait out.
 */
#include <vector>

#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "engine/haptics/null/null_backend.h"
#include "game/bike/life_bar_look.h"
#include "tests/game/bike/bike_fixture.h"

namespace {

using GoRef = eng::Ref<eng::GameObject>;

// Keeps the order of objects(), which callers rely on: index 0 is taken as the oldest effect and
// back() as the newest. Destroyed objects may still be listed, so they are skipped. The pointers
// are borrowed from the engine, so look them up again after stepping frames rather than keeping
// them.
std::vector<eng::GameObject*> named(eng::Engine& e, const std::string& name) {
    std::vector<eng::GameObject*> out;
    for (const auto& o : e.objects()) {
        if (!o->destroyed() && o->name() == name) out.push_back(o.get());
    }
    return out;
}

// Dereferences the audio source unchecked, so it suits only effects that carry one.
float effectPitch(eng::GameObject* fx) { return fx->getComponent<eng::AudioSource>()->pitch(); }

// Bounds the length of the difference, not each component, and prints the actual vector when it
// fails.
void expectNear(const eng::Vec3& a, const eng::Vec3& b, const char* what) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST_F(BikeFixture, GoldInReachIsTakenOneAFrameWithARisingNote) {
    // A GoRef tests false once its object is destroyed, so it can be checked after the frame that
    // consumes the pickup, where a raw pointer would dangle.
    GoRef first = contact("PickupGold");
    GoRef second = contact("PickupGold");
    frames(1);
    EXPECT_EQ(data.TempGold, 1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    frames(1);
    EXPECT_EQ(data.TempGold, 2);
    EXPECT_FALSE(second);

    auto fx = named(*engine, "GoldFx");
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_FLOAT_EQ(effectPitch(fx[0]), 1.0f);
    EXPECT_FLOAT_EQ(effectPitch(fx[1]), 1.02f);
    EXPECT_EQ(fx[0]->transform().parent(), &bike->transform());
    expectNear(fx[0]->transform().forward(), bike->transform().up(), "effect forward");

    // 53 frames plus the one that takes the gold make 54, or 0.9 s: the run of notes goes on, to
    // 1.04. The later 65 + 1 = 66 frames make 1.1 s, and the pitch starts again at 1.0.
    frames(53);
    contact("PickupGold"); // taken 0.9 s after the previous one
    frames(1);
    EXPECT_FLOAT_EQ(effectPitch(named(*engine, "GoldFx").back()), 1.04f);
    frames(65);
    contact("PickupGold"); // 1.1 s after
    frames(1);
    EXPECT_FLOAT_EQ(effectPitch(named(*engine, "GoldFx").back()), 1.0f);
}

TEST_F(BikeFixture, FiftiethGoldRaisesTheShieldAndShieldedGoldFeedsOnlyLife) {
    // One frame for each gold, because a single frame takes no more than one.
    auto takeGold = [&](int n) {
        for (int i = 0; i < n; ++i) {
            contact("PickupGold");
            frames(1);
        }
    };
    takeGold(49);
    EXPECT_FALSE(bike->ShieldActive);
    EXPECT_FALSE(shield->gameObject().activeSelf());
    takeGold(1);
    EXPECT_TRUE(bike->ShieldActive);
    EXPECT_TRUE(shield->gameObject().activeSelf());
    EXPECT_LT(shield->localScale().x, 0.1f); // grows from nothing
    // Ten more under the shield bring the life charge to 50 + 10 = 60, while the shield charge
    // stays at the 0 it fell to when the shield rose.
    takeGold(10);
    EXPECT_EQ(bike->shieldCharge(), 0);
    EXPECT_EQ(bike->lifeCharge(), 60);
    EXPECT_EQ(data.TempGold, 60);

    frames(280); // 5 s after it rose
    EXPECT_TRUE(bike->ShieldActive);
    EXPECT_GT(shield->localScale().x, 0.99f);
    // The ten pickups and the 280 frames left the shield up at 290 frames; 75 more make 365, about
    // 6.1 s, by which time it has ended. The next gold then counts as the first of a new charge.
    frames(75);
    EXPECT_FALSE(bike->ShieldActive);
    EXPECT_FALSE(shield->gameObject().activeSelf());
    takeGold(1);
    EXPECT_EQ(bike->shieldCharge(), 1);
}

// Lives before the hundredth gold, the bike's limit, and the lives expected after it.
struct LifeChargeCase {
    int life;
    int maxLife;
    int expected;
};

class LifeChargeTest : public BikeFixture, public ::testing::WithParamInterface<LifeChargeCase> {};

TEST_P(LifeChargeTest, HundredthGoldRestoresALifeUpToTheBikesMax) {
    const LifeChargeCase& c = GetParam();
    bike->MaxLife = c.maxLife;
    run->Life = c.life;
    for (int i = 0; i < 99; ++i) {
        contact("PickupGold");
        frames(1);
    }
    // Checked at 99 so that a life given one gold early fails here.
    EXPECT_EQ(run->Life, c.life);
    contact("PickupGold");
    frames(1);
    EXPECT_EQ(run->Life, c.expected);
    // The charge is spent even when the bike was already at its maximum, as in the 2 of 2 case.
    EXPECT_EQ(bike->lifeCharge(), 0);
}

// Covers a full bike, which gains nothing, one filled to its limit, and one with room for three
// that still gains a single life.
INSTANTIATE_TEST_SUITE_P(Bike, LifeChargeTest,
                         ::testing::Values(LifeChargeCase{2, 2, 2}, LifeChargeCase{1, 2, 2}, LifeChargeCase{1, 4, 2}));

TEST_F(BikeFixture, ShieldedHitsScoreAndDestroyWithoutImmunity) {
    bike->ActivateShield();
    GoRef block = contact("RoadBlock");
    frames(1);
    EXPECT_FALSE(block);
    EXPECT_EQ(data.Score, 10);
    EXPECT_EQ(run->Life, 2);
    // No immunity starts, which is why the laser can be hit on the very next frame.
    EXPECT_FLOAT_EQ(bike->damageDelay(), 0.0f);
    GoRef laser = contact("Laser");
    frames(1);
    EXPECT_FALSE(laser);
    EXPECT_EQ(data.Score, 20);
    EXPECT_EQ(run->Life, 2);
}

// With holdLife set, the hit costs no life, but the block still goes and the shake and immunity
// still come.
struct HitCase {
    bool holdLife;
    int lifeAfter;
};

class UnshieldedHitTest : public BikeFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UnshieldedHitTest, CostsALifeShakesAndGivesImmunity) {
    const HitCase& c = GetParam();
    build(Rig::AfterBike);
    GameControl::HoldLife = c.holdLife;
    bike->MaxLife = 3;
    run->Life = 3;
    GoRef block = contact("RoadBlock");
    frames(1);
    EXPECT_FALSE(block);
    EXPECT_EQ(run->Life, c.lifeAfter);
    EXPECT_FLOAT_EQ(rig->shakeRadius(), 0.4f);
    EXPECT_FLOAT_EQ(bike->damageDelay(), 0.4f);
    ASSERT_EQ(named(*engine, "ImpactFx").size(), 1u);
    EXPECT_EQ(named(*engine, "ImpactFx")[0]->transform().parent(), &bike->transform());

    // During the immunity obstacles in contact are neither hit nor destroyed.
    GoRef laser = contact("Laser");
    // 22 frames are about 0.37 s of the 0.4 s immunity; the 3 after them make 25, about 0.42 s,
    // just past its end.
    frames(22);
    EXPECT_TRUE(laser);
    EXPECT_EQ(run->Life, c.lifeAfter);
    // Still in contact once it runs out: it hits.
    frames(3);
    EXPECT_FALSE(laser);
    // Two hits from 3 lives leave 1, unless lives are held.
    EXPECT_EQ(run->Life, c.holdLife ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(Bike, UnshieldedHitTest, ::testing::Values(HitCase{false, 2}, HitCase{true, 3}));

// What the player feels: the shield rising at the 50th gold, a life back at the 100th, a tap for
// a hit the shield takes, the strongest pulse for a life lost; nothing once vibration is off.
TEST_F(BikeFixture, TheShieldLivesAndHitsEachGiveTheirPulseAndNoneWithVibrationOff) {
    // The backend records pulses instead of playing them, so their order and strength can be read
    // back.
    eng::NullHapticsBackend& felt = eng::headlessHaptics(*engine);
    // Compares everything felt since the last check, in order, then clears it, so each call covers
    // just the steps before it. Expected values come from the game's own table, so retuning a
    // pulse does not break the test.
    auto pulsesAre = [&](std::vector<BikePulse> expected) {
        ASSERT_EQ(felt.pulses().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const BikePulseRow& row = kBikePulses[eng::enumIndex(expected[i])];
            EXPECT_FLOAT_EQ(felt.pulses()[i].pulse.strength, row.strength) << row.name;
            EXPECT_EQ(felt.pulses()[i].pulse.milliseconds, row.milliseconds) << row.name;
        }
        felt.clear();
    };
    bike->MaxLife = 3;
    run->Life = 2;
    // The shield rises at gold 50 and is still up 50 frames later, so the second fifty feeds life
    // alone and gives no second shield pulse.
    for (int i = 0; i < 100; ++i) {
        contact("PickupGold");
        frames(1);
    }
    pulsesAre({BikePulse::ShieldRaised, BikePulse::LifeRestored});
    ASSERT_TRUE(bike->ShieldActive);
    contact("RoadBlock");
    frames(1);
    pulsesAre({BikePulse::Hit});
    // Dropped by hand so that the next block costs a life, from 3 to 2.
    bike->DeativateShield();
    contact("RoadBlock");
    frames(1);
    pulsesAre({BikePulse::LifeLost});
    EXPECT_EQ(engine->module<eng::Haptics>().pulsesThisFrame().size(), 1u); // the trace's view

    engine->module<eng::Haptics>().setEnabled(false);
    // Half a second outlasts the 0.4 s immunity, so the laser really hits; the life falling to 1
    // shows that the missing pulse is due to the setting.
    frames(30);
    contact("Laser");
    frames(1);
    EXPECT_EQ(run->Life, 1);
    pulsesAre({});
}

TEST_F(BikeFixture, SwitchesEndTheContactWalk) {
    eng::LogCapture log; // the switches have no gate in this fixture
    // Created before the block, so the walk reaches it first and stops there, although it was
    // already used and plays no effect.
    GateSwitch& used = gateSwitch(true);
    GoRef block = contact("RoadBlock");
    frames(3);
    EXPECT_TRUE(block);
    EXPECT_EQ(run->Life, 2);
    EXPECT_EQ(countNamed("SwitchFx"), 0);

    engine->destroy(used.gameObject());
    frames(1); // the block, now first in the walk, hits
    EXPECT_FALSE(block);
    EXPECT_EQ(run->Life, 1);

    // The block's hit has just started the immunity, but a switch is still activated during it,
    // and its effect plays once over the 25 frames.
    GateSwitch& fresh = gateSwitch(false);
    GoRef lateBlock = contact("RoadBlock");
    frames(25); // past the immunity: the switch, now used, still ends every walk
    EXPECT_TRUE(fresh.Activated);
    EXPECT_TRUE(lateBlock);
    EXPECT_FALSE(fresh.gameObject().destroyed());
    ASSERT_EQ(countNamed("SwitchFx"), 1);
    EXPECT_EQ(named(*engine, "SwitchFx")[0]->transform().parent(), &bike->transform());
}

TEST_F(BikeFixture, LiftPadFlipsEvenDuringImmunity) {
    contact("RoadBlock");
    frames(1);
    ASSERT_GT(bike->damageDelay(), 0.0f);
    // Off the bike's centre, so an effect placed at the bike instead of the pad would fail the
    // position check.
    const eng::Vec3 padAt(0.1f, -5.0f, 0.0f);
    GoRef pad = contact("LiftPad", padAt);
    frames(1);
    EXPECT_FALSE(pad);
    EXPECT_EQ(bike->VerticalPos, 1.0f);
    ASSERT_EQ(countNamed("PadFx"), 1);
    eng::GameObject* left = named(*engine, "PadFx")[0];
    // The pad's effect stays in the world where the pad was, while the flip effect travels with
    // the bike.
    EXPECT_EQ(left->transform().parent(), nullptr);
    expectNear(left->transform().position(), padAt, "pad effect");
    ASSERT_EQ(countNamed("FlipFx"), 1);
    EXPECT_EQ(named(*engine, "FlipFx")[0]->transform().parent(), &bike->transform());
}

TEST_F(BikeFixture, LastLifeLostExplodesAboveTheBikeAndHidesIt) {
    build(Rig::AfterBike);
    run->Life = 1;
    frames(1);
    contact("RoadBlock");
    // Read before the fatal frame; the loose 0.3 tolerance below takes up any movement within it.
    const eng::Vec3 above = bikePosition() + bike->transform().up();
    frames(1);
    EXPECT_EQ(run->Life, 0);
    EXPECT_FALSE(bike->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(rig->shakeRadius(), 0.4f);
    ASSERT_EQ(countNamed("ExplodeFx"), 1);
    eng::GameObject* boom = named(*engine, "ExplodeFx")[0];
    EXPECT_EQ(boom->transform().parent(), nullptr);
    EXPECT_NEAR(glm::length(boom->transform().position() - above), 0.0f, 0.3f);
    expectNear(boom->transform().forward(), bike->transform().up(), "explosion forward");
    // The dead bike must not explode again on later frames.
    frames(10);
    EXPECT_EQ(countNamed("ExplodeFx"), 1);
}

TEST_F(BikeFixture, LifeBarAndSmokeFollowLife) {
    bike->MaxLife = 5;
    // Builds one segment for each possible life, so MaxLife has to be set first.
    bike->InitLifeBar();
    ASSERT_EQ(bike->LifeParts.size(), 5u);
    const eng::Transform* pack = bike->LifePack;
    for (eng::Transform* part : bike->LifeParts) {
        EXPECT_EQ(part->parent(), pack);
        EXPECT_NEAR(glm::length(part->localPosition()), 0.7f, 1e-5f);
        EXPECT_FLOAT_EQ(part->localScale().x, 0.4f);
    }
    // An arc symmetric about the pack's -z.
    expectNear(bike->LifeParts[2]->localPosition(), {0.0f, 0.0f, -0.7f}, "middle segment");
    EXPECT_NEAR(bike->LifeParts[0]->localPosition().x, -bike->LifeParts[4]->localPosition().x, 1e-5f);

    // Reads the materials afresh on each call, since segments change material as lives change.
    auto mats = [&] {
        std::vector<eng::MaterialPtr> out;
        for (eng::Transform* part : bike->LifeParts) out.push_back(part->gameObject().getComponent<eng::MeshRenderer>()->material());
        return out;
    };
    run->Life = 3;
    frames(1);
    EXPECT_EQ(mats(), (std::vector<eng::MaterialPtr>{fullMat, fullMat, fullMat, emptyMat, emptyMat}));
    EXPECT_FALSE(smoke->gameObject().activeSelf());
    run->Life = 1;
    frames(1);
    EXPECT_EQ(mats(), (std::vector<eng::MaterialPtr>{fullMat, emptyMat, emptyMat, emptyMat, emptyMat}));
    EXPECT_TRUE(smoke->gameObject().activeSelf());
}

TEST_F(BikeFixture, LifeBarColourFollowsTheLivesLeftAndALostLifeFlashes) {
    // Added before InitLifeBar, and given two frames before its material is read.
    auto& look = bike->gameObject().addComponent<LifeBarLook>();
    bike->MaxLife = 4;
    bike->InitLifeBar();
    run->Life = 4;
    frames(2);
    auto rendererOf = [&](int j) {
        return bike->LifeParts[static_cast<std::size_t>(j)]->gameObject().getComponent<eng::MeshRenderer>();
    };
    // The bike's own full material: the shared one is left as it was.
    const eng::MaterialPtr full = rendererOf(0)->material();
    ASSERT_NE(full, fullMat);
    EXPECT_EQ(fullMat->color, (eng::Color{0.1f, 1.0f, 0.1f, 1.0f}));
    EXPECT_EQ(full->color, look.Healthy);
    EXPECT_EQ(look.flashingSegment(), -1);

    // One hit: segment 3 flashes (bright, swollen) and then is simply empty.
    run->Life = 3;
    frames(1);
    // Segments count from 0, so falling from 4 lives to 3 empties index 3, the one that flashes.
    EXPECT_EQ(look.flashingSegment(), 3);
    EXPECT_EQ(rendererOf(3)->material()->color, look.Flash);
    EXPECT_GT(bike->LifeParts[3]->localScale().x, 0.4f);
    EXPECT_EQ(rendererOf(2)->material(), full);
    frames(60);
    EXPECT_EQ(look.flashingSegment(), -1);
    EXPECT_EQ(rendererOf(3)->material(), emptyMat);
    // Empty is smaller than full: the lives left read by size as well as by colour.
    EXPECT_FLOAT_EQ(bike->LifeParts[3]->localScale().x, 0.4f * 0.55f);
    EXPECT_FLOAT_EQ(bike->LifeParts[2]->localScale().x, 0.4f);

    // The colour of what is left: amber at half, red on the last life; back up with gold.
    const std::pair<int, eng::Color> byLife[] = {
        {3, look.Healthy}, {2, look.Wounded}, {1, look.Critical}, {4, look.Healthy}};
    // The same material object is recoloured in place, so the handle taken at the start shows each
    // change. The last step jumps from 1 life to 4 and must restore both colour and size.
    for (const auto& [life, colour] : byLife) {
        run->Life = life;
        frames(40); // past a flash
        EXPECT_EQ(full->color, colour) << life;
        for (int j = 0; j < 4; ++j) {
            EXPECT_FLOAT_EQ(bike->LifeParts[static_cast<std::size_t>(j)]->localScale().x, j < life ? 0.4f : 0.22f)
                << life << " lives, segment " << j;
        }
    }
}

} // namespace
