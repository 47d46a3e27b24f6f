#pragma once
// Everything the content generates once per engine: meshes, textures, materials, clips and the
// object templates that use them. It is a shared asset, so it outlives every scene and a scene
// load reuses it instead of generating anything again.
#include <array>
#include <vector>

#include "content/content.h"
#include "engine/audio/clip.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "game/run/road_objects.h"

namespace eng {
class Engine;
}

namespace Quarnel::Skyvane::Content {

inline constexpr int kBikeCount = 4;
inline constexpr int kStageCount = 4;

struct Meshes {
    // Track.
    eng::MeshPtr road, roadRails, roadRibs;
    eng::MeshPtr background;
    // Per stage: the glowing shapes that span the scenery.
    std::array<eng::MeshPtr, kStageCount> backgroundDecor;
    // Bike: per bike its painted shell and its lamps; the frame and rider are shared.
    std::array<eng::MeshPtr, kBikeCount> bikeShells, bikeLights;
    eng::MeshPtr bikeFrame, wheel, shield, shadow, lifeSegment, lifeOutline;
    // Obstacles and pickups.
    eng::MeshPtr roadBlock, roadBlockLamp;
    eng::MeshPtr liftPadBase, liftPadArrows;
    eng::MeshPtr axisPillar, axisPillarBands;
    eng::MeshPtr trainBody, trainWindows;
    eng::MeshPtr gear, gearHub;
    eng::MeshPtr switchBase, switchFace;
    eng::MeshPtr gateFrame, gateDoor;
    eng::MeshPtr laserCore, laserGlow, laserEmitters;
    eng::MeshPtr coin;
};

// What makes one stage look like itself: its road and the wall beyond it.
struct StageLooks {
    eng::TexturePtr roadLanes, skyline;
    eng::MaterialPtr road, rails, background;
    // The stage shop's picture of it.
    eng::Sprite icon;
};

// Pictures of the shop and reward screens.
struct ScreenArt {
    eng::Sprite bulletOff, bulletOn, arrowLeft, arrowRight;
    // The random reward: a closed box, and the counter of opened boxes, unlit and lit.
    eng::Sprite box, counterOff, counterOn;
    // What a box may hold: gold, a gem, a key.
    std::array<eng::Sprite, 3> rewards;
    eng::Sprite goldHeap;
};

struct Looks {
    std::array<StageLooks, kStageCount> stages;
    ScreenArt art;
    eng::TexturePtr glow, softShadow, switchIdleFace, switchUsedFace, shieldBands, coinIcon;
    // The in-run display's gold counter.
    eng::Sprite coinSprite;
    // The level select's plates ([0] unlocked, [1] locked) and lock mark; the mute button.
    eng::Sprite levelPlates[2];
    eng::Sprite lockSprite, speakerSprite, speakerMutedSprite;
    // Left, right, up, down (GhostMarker::Side's order).
    std::array<eng::Sprite, 4> ghostArrows;

    // Vertex-coloured models: lit, and unlit for lamps, windows and other glowing parts.
    eng::MaterialPtr painted, glowing;
    std::array<eng::MaterialPtr, kBikeCount> bikePaints;
    eng::MaterialPtr shield, shadow, lifeFull, lifeEmpty, lifeOutline;
    eng::MaterialPtr switchIdle, switchUsed;
    eng::MaterialPtr laserCore, laserGlow;
    eng::MaterialPtr coin;
    // Particles: additive sparks, blended smoke and dust.
    eng::MaterialPtr sparks, smoke, dust;
};

struct Sounds {
    eng::ClipPtr engineHum, trainRumble, gateSlide, pickupChime;
    // The sound table's entries, named as the game plays them.
    eng::ClipPtr bikeStart, trainHorn, button, click, pick, impact, music;
    // In the order the sound gallery lists them.
    std::vector<eng::ClipPtr> gallery() const;
};

// Object templates. Their addresses are stable for the engine's life: fields hold pointers.
struct Templates {
    // Per stage, in catalogue order.
    std::array<eng::ObjectTemplate, kStageCount> roadParts, backgroundParts;
    // What the spawners place, by kind (game/run/road_objects.h).
    std::array<eng::ObjectTemplate, eng::enumCount<RoadObject>()> roadObjectTemplates;
    std::array<eng::ObjectTemplate, eng::enumCount<Pickup>()> pickupTemplates;
    eng::ObjectTemplate scoreText;
    // Effects.
    eng::ObjectTemplate teleportPad, teleportBike, pickupSpark, pickupGold, pickupSwitch, impact, explode;
    eng::ObjectTemplate lifeSegment;
    // The level select's button.
    eng::ObjectTemplate levelButton;
    std::array<eng::ObjectTemplate, kBikeCount> bikes;

    eng::ObjectTemplate& roadObject(RoadObject kind) { return roadObjectTemplates[eng::enumIndex(kind)]; }
    const eng::ObjectTemplate& roadObject(RoadObject kind) const { return roadObjectTemplates[eng::enumIndex(kind)]; }
    eng::ObjectTemplate& pickup(Pickup kind) { return pickupTemplates[eng::enumIndex(kind)]; }
    const eng::ObjectTemplate& pickup(Pickup kind) const { return pickupTemplates[eng::enumIndex(kind)]; }
    // The run controller's lists, in kind order, which is the index the spawners use.
    std::vector<const eng::ObjectTemplate*> roadObjects() const;
    std::vector<const eng::ObjectTemplate*> pickups() const;
};

class Library {
public:
    Meshes meshes;
    Looks looks;
    Sounds sounds;
    Templates templates;
};

// Builders, one per concern (content/meshes, looks, sounds, templates).
Meshes buildMeshes();
// Under PictureDetail::SizesOnly every texture has its size and no pixels (eng::SizesOnly).
Looks buildLooks(PictureDetail pictures = PictureDetail::Pixels);
ScreenArt buildScreenArt();
Sounds buildSounds();
// "Music1", the looping chiptune (content/sounds/music.cpp).
eng::ClipPtr makeMusicLoop();
void buildTemplates(Library& library);

} // namespace Quarnel::Skyvane::Content
