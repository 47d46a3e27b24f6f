#pragma once
// Flags for the language switcher, drawn procedurally like every other picture.
#include "engine/render/texture.h"

namespace Quarnel::Skyvane::Content {

// A white field with a red cross, for English.
eng::TexturePtr makeEnglishFlag();
// Green, white and red bands, for Persian.
eng::TexturePtr makePersianFlag();

} // namespace Quarnel::Skyvane::Content
