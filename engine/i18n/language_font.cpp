#include "engine/i18n/language_asset.h"

#include "engine/render/truetype_font.h"

namespace eng {

namespace {
// Baked large enough that 3D captions stay sharp when a camera comes close.
constexpr float kMeshPixelHeight = 48.0f;
} // namespace

std::shared_ptr<const BitmapFont> LanguageFont::meshFont() const {
    if (!baked_) {
        baked_ = true;
        mesh_ = bakeTrueTypeFont(name_, files_, kMeshPixelHeight, ranges_);
    }
    return mesh_;
}

} // namespace eng
