#pragma once
// Procedural pictures that need more than the engine's stock generators.
#include "engine/render/texture.h"

namespace Quarnel::Skyvane::Content {

struct StageLook;

// One lane of a stage's road: worn surface with dashed borders on both edges.
eng::TexturePtr makeLaneTexture(const StageLook& look);
// What the stage shows beyond the road: lit towers, sand, snowy peaks or stars.
eng::TexturePtr makeSceneryTexture(const StageLook& look);
// The stage shop's picture: the road running into the stage's scenery.
eng::TexturePtr makeStageIcon(const StageLook& look, const eng::Texture& scenery, const eng::Texture& lanes);
// The switch face: a red plate with a ring and an up arrow, or a green one with a tick.
eng::TexturePtr makeSwitchTexture(bool used);
// A gold coin with a darker rim and a star, for the gold counter.
eng::TexturePtr makeCoinIcon();

// Menu pictures (menu_icons.cpp): a level button's plate with a lip under it, grey when locked;
// a padlock; a speaker with two sound waves, or, muted, with none and a red slash across it.
eng::TexturePtr makeLevelPlate(bool locked);
eng::TexturePtr makeLockIcon();
eng::TexturePtr makeSpeakerIcon(bool muted);
// The ghost marker's arrow, pale blue as the ghost is, pointing to `side` (0 left, 1 right, 2 up,
// 3 down: GhostMarker::Side's order).
eng::TexturePtr makeGhostArrow(int side);

} // namespace Quarnel::Skyvane::Content
