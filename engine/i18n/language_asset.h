#pragma once
// A language's font and picture assets, as the localization service hands them out.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/bitmap_font.h"
#include "engine/render/truetype_font.h"
#include "engine/render/texture.h"

namespace eng {

class Font;

// A language's font for both kinds of text: screen text draws with the UI face, 3D text with
// a bitmap font baked from the same files the first time one asks for it.
class LanguageFont {
public:
    LanguageFont(std::string name, std::vector<std::string> files, CodepointRanges ranges, const Font* uiFont)
        : name_(std::move(name)), files_(std::move(files)), ranges_(std::move(ranges)), ui_(uiFont) {}

    const std::string& name() const { return name_; }
    // Never null: a font whose files are all missing is not made.
    const Font* uiFont() const { return ui_; }
    // Null (logged once) when it cannot be baked.
    std::shared_ptr<const BitmapFont> meshFont() const;

private:
    std::string name_;
    std::vector<std::string> files_; // full paths, the first the main face
    CodepointRanges ranges_;         // every face's declared ranges
    const Font* ui_;
    mutable std::shared_ptr<const BitmapFont> mesh_;
    mutable bool baked_ = false;
};

// One per-language asset: a picture (PNG) or a font (a ".font" list of TrueType files).
struct LanguageAsset {
    enum class Kind { Texture, Font };
    Kind kind = Kind::Texture;
    std::string name;
    TexturePtr texture;
    std::shared_ptr<const LanguageFont> font;
};

} // namespace eng
