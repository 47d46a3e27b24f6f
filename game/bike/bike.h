#pragma once
// The player's bike: steering around the tube's wall, flips across it, contacts with what the
// world streams at it, gold, life, shield and the small life bar that rides with it.
// Motion is in bike.cpp, contacts and life in bike_contacts.cpp.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_index.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "game/bike/bike_pulses.h"

namespace eng {
struct ObjectTemplate;
class Transform;
class Renderer;
class AudioSource;
class Collider;
} // namespace eng
class GameControl;

// Indexes of the bike's effect and material lists; content and tests fill them with
// eng::enumList, so a list that misses an entry does not compile.
enum class TeleportEffect : std::size_t { Pad, Flip, Count };
enum class PickupEffect : std::size_t { Spark, Gold, Switch, Count };
enum class LifePartMat : std::size_t { Empty, Full, Count };

// The children the bike finds by name when it wakes; content and tests build them by these.
namespace BikeParts {
inline constexpr const char* kBody = "BodyBaseA";
inline constexpr const char* kShadow = "Shadow";
inline constexpr const char* kLifePack = "LifePack";
// Under kBody.
inline constexpr const char* kTrail = "TrailParticle";
inline constexpr const char* kShield = "Shield";
inline constexpr const char* kSmoke = "Smoke";
} // namespace BikeParts

class Bike : public eng::Component {
private:
    eng::Vec3 Velocity{0.0f};

public:
    eng::Transform* BodyBaseA = nullptr;
    eng::Transform* Shadow = nullptr;
    eng::Transform* TrailParticle = nullptr;

private:
    // Only z (the lean) ever changes.
    eng::Vec3 Rotation{0.0f};
    eng::Vec3 Gravity{0.0f, -1.0f, 0.0f};

public:
    static Bike* CurrentPlayerBike;

    // By TeleportEffect: Pad is left at a used lift pad, Flip rides with the bike on a flip.
    std::vector<const eng::ObjectTemplate*> TeleportParticlePrefabs;
    // By PickupEffect: Gold (carries its own audio source), Switch for a gate switch; Spark unused.
    std::vector<const eng::ObjectTemplate*> PickupParticlePrefabs;
    const eng::ObjectTemplate* ImpactParticlePrefabs = nullptr;
    const eng::ObjectTemplate* ExplodeParticlePrefabs = nullptr;
    const eng::ObjectTemplate* LifeSegmentPrefabs = nullptr;
    std::vector<eng::Transform*> Wheels;
    eng::Transform* LifePack = nullptr;
    std::vector<eng::Transform*> LifeParts;
    // By LifePartMat.
    std::vector<eng::MaterialPtr> LifePartMats;
    std::vector<eng::MaterialPtr> BikeMats;
    std::vector<eng::MaterialPtr> ArmorMats;
    eng::Renderer* MainRenderer = nullptr;
    std::vector<eng::Transform*> BodyParts;
    // -1 on the floor, +1 on the ceiling.
    float VerticalPos = 1.0f;
    eng::Transform* Shield = nullptr;
    eng::Transform* Smoke = nullptr;
    bool ShieldActive = false;

private:
    float ShieldTimer = 0.0f;
    int shieldChargeCounter = 0;
    int lifeChargeCounter = 0;
    float DamageDelay = 0.0f;
    float PickupPitch = 1.0f;
    float PickupPitchDelay = 0.0f;

public:
    int MaxLife = 2;
    // Steering acceleration, units per second squared.
    float TurnSpeed = 50.0f;
    // Reach of the gold query.
    float AbsorbRadius = 0.5f;

    // Hooks.
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void SetBikeMaterial(int mat);
    void InitLifeBar();
    void ActivateShield();
    void DeativateShield();

    // Read-only views of the private state, for the HUD and tests.
    const eng::Vec3& velocity() const { return Velocity; }
    const eng::Vec3& bodyRotation() const { return Rotation; }
    float shieldTimer() const { return ShieldTimer; }
    float damageDelay() const { return DamageDelay; }
    float pickupPitch() const { return PickupPitch; }
    int shieldCharge() const { return shieldChargeCounter; }
    int lifeCharge() const { return lifeChargeCounter; }

private:
    // Motion (bike.cpp).
    void SteerAndSound(GameControl* run, float dt);
    void SteerTouch(float dt);
    void SteerKeyboard(float dt);
    void ShadowAndPitch();
    void LimitVelocity(float dt);
    eng::Vec3 PullToWall(float dt);
    void LeanAndTurn(const eng::Vec3& dir, float dt);
    void SpinWheels(float dt);

    // Contacts and life (bike_contacts.cpp).
    void CountDownTimers(float dt);
    void QueryGold(GameControl* run);
    void CollectGold(GameControl* run, eng::Collider& gold);
    void QueryContacts(GameControl* run);
    // True when the collider acted and the walk ends.
    bool TouchContact(GameControl* run, eng::Collider& other);
    void UpdateShieldAndLife(GameControl* run, float dt);
    // Instantiates at the bike, forward along its up axis, parented to it.
    eng::GameObject* EffectAtBike(const eng::ObjectTemplate* effect, const char* what);
    void Shake();
    // A vibration pulse for the player (none with vibration off or no device).
    void Pulse(BikePulse pulse);

    eng::AudioSource* engineSound_ = nullptr;
    eng::Renderer* shadowRenderer_ = nullptr;
    bool warnedNoRun_ = false;
    bool warnedNoInput_ = false;
    bool warnedNoPhysics_ = false;
    bool warnedGoldSound_ = false;
    bool warnedLifeBar_ = false;
};
