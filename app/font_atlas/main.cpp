// Bakes the game's font atlas as a start does (the same folders, glyph set and language faces)
// and writes it where a start reads it back: skyvane_font_atlas ASSET_DIR OUTPUT.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "content/glyphs.h"
#include "engine/i18n/localization.h"
#include "engine/ui/font.h"
#include "engine/ui/font_atlas_cache.h"
#include "engine/ui/font_library.h"
#include "game/localization/languages.h"
#include "game/localization/localized_text.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: skyvane_font_atlas ASSET_DIR OUTPUT\n", stderr);
        return 2;
    }
    const std::vector<std::string> assets = {argv[1]};
    eng::addFontDirectory(assets.front() + "/fonts");
    eng::setScriptGlyphs(Quarnel::Skyvane::Content::textGlyphRanges());
    Quarnel::Skyvane::useGameLanguages();
    eng::registerLanguageFonts(assets, LocalizedText::kFontAsset);
    // An earlier file is read back only when it was baked from these very fonts.
    eng::bakeFontAtlas();
    eng::FontLibrary& lib = eng::FontLibrary::get();
    const std::lock_guard<std::recursive_mutex> hold(lib.lock);
    if (!eng::writeFontAtlasCache(lib.atlas, argv[2])) {
        std::fprintf(stderr, "skyvane_font_atlas: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
