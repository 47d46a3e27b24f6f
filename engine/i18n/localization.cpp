/*
 * Chooses the current language, loads its sheets and serves texts and assets from them. The start
 * language is chosen lazily: text and asset go through currentLanguage, which runs the choice
 * once, unless switchLanguage has already settled it. Both ways end in makeCurrent, which replaces
 * the sheets as a whole. Assets are loaded on first request and cached per language, so they
 * outlive a switch. File names built from codes, titles and asset names pass through pathInside
 * before a file is opened.
 */
#include "engine/i18n/localization.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/i18n/asset_path.h"
#include "engine/i18n/picture_file.h"
#include "engine/platform/platform.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/font.h"
#include "engine/ui/font_declaration.h"

#ifndef SKYVANE_ASSET_DIR
#define SKYVANE_ASSET_DIR ""
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSheetFolder = "Languages/";
constexpr const char* kAssetFolder = "Languages/Assets/";
// A ".font" list is a few lines; anything bigger is not one.
constexpr std::size_t kMaxFontListBytes = 4096;
constexpr std::size_t kMaxPictureBytes = 16u << 20;

// For FA and "Main" this gives "Languages/FA_Main.xml".
std::string sheetPath(Language l, std::string_view title) {
    return std::string(kSheetFolder) + std::string(languageCode(l)) + "_" + std::string(title) + ".xml";
}

bool isFile(const fs::path& p) {
    // With an error code the check reports false on a file system error, where the other overload
    // would throw.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A ".font" file is a font declaration (engine/ui/font_declaration.h): its faces' TrueType files,
// plain names in the font folders, with the script and ranges each covers.
std::shared_ptr<const LanguageFont> loadFont(const fs::path& p, const std::string& name) {
    std::string why;
    const std::optional<std::string> list = readFile(p.string(), kMaxFontListBytes, &why);
    if (!list) {
        logError("language font '" + p.string() + "' cannot be read: " + why);
        return nullptr;
    }
    std::vector<std::string> errors;
    std::vector<FontFace> faces = parseFontDeclaration(*list, errors);
    for (const std::string& e : errors) logError("language font '" + p.string() + "': " + e);
    std::vector<FontFile> files;
    std::vector<std::string> paths;
    CodepointRanges ranges;
    for (FontFace& face : faces) {
        const std::string full = findFontFile(face.file);
        if (full.empty()) {
            logError("language font '" + p.string() + "': file '" + face.file + "' not found");
            // One missing face does not spoil the font; the others are still used, and the first
            // one found becomes the main face.
            continue;
        }
        ranges.insert(ranges.end(), face.ranges.begin(), face.ranges.end());
        // The middle value is false for the first face kept and true for the later ones, which are
        // merged into it. The face is moved from here, so its ranges are copied and its name
        // logged before this line.
        files.push_back({std::move(face.file), !files.empty(), std::move(face.ranges)});
        paths.push_back(full);
    }
    if (files.empty()) {
        logError("language font '" + p.string() + "' names no font file that exists");
        return nullptr;
    }
    const Font* ui = addFont(name, files);
    // Giving up here is what lets LanguageFont promise that uiFont() is not null.
    if (!ui) return nullptr;
    return std::make_shared<LanguageFont>(name, std::move(paths), std::move(ranges), ui);
}

// Takes the list by value because it appends the build's asset folder, which is therefore tried
// last. Empty entries are skipped, as they would otherwise mean the working directory.
std::string languagesRoot(std::vector<std::string> roots) {
    roots.emplace_back(SKYVANE_ASSET_DIR);
    std::error_code ec;
    for (const std::string& r : roots) {
        if (!r.empty() && fs::is_directory(fs::path(r) / "Languages", ec)) return r;
    }
    return {};
}

} // namespace

void registerLanguageFonts(const std::vector<std::string>& roots, std::string_view name) {
    const std::string root = languagesRoot(roots);
    if (root.empty()) return; // the localization module says so
    for (const Language l : languages()) {
        const std::string rel = kAssetFolder + std::string(languageCode(l)) + "/" + std::string(name) + ".font";
        const auto p = pathInside(root, rel);
        // The result is dropped: the call is made for the addFont inside it. The name passed is
        // the same relative path that loadAsset uses, so both register the font under one name.
        if (p && isFile(*p)) loadFont(*p, rel);
    }
}

// The root is searched from settings_, not from the moved-from parameter, so settings_ must stay
// declared before root_ in the class.
Localization::Localization(Engine& engine, LocalizationSettings settings)
    : engine_(engine), settings_(std::move(settings)), root_(languagesRoot(settings_.roots)) {
    if (root_.empty()) logError("localization: no \"Languages\" folder in any asset folder");
    // hasSheet and text call front() on the titles, so the list must not be empty after
    // construction.
    if (settings_.sheetTitles.empty()) {
        logError("localization: no sheet titles set; using \"Main\"");
        settings_.sheetTitles.emplace_back("Main");
    }
}

// Still None when the settings name no default and the game has given no languages.
Language Localization::defaultLanguage() const {
    if (settings_.defaultLanguage != Language::None) return settings_.defaultLanguage;
    const std::span<const Language> all = languages();
    return all.empty() ? Language::None : all.front();
}

// Only the first title counts: a language that has just the later sheets is treated as having
// none.
bool Localization::hasSheet(Language language) const {
    if (language == Language::None || root_.empty()) return false;
    const auto p = pathInside(root_, sheetPath(language, settings_.sheetTitles.front()));
    return p && isFile(*p);
}

Language Localization::currentLanguage() {
    if (!started_) chooseStartLanguage();
    return current_;
}

void Localization::chooseStartLanguage() {
    // Set before the search, so a search that finds nothing is not repeated, nor its error logged
    // again, on each later text lookup.
    started_ = true;
    std::vector<std::string> candidates;
    if (!settings_.storedChoiceKey.empty()) {
        if (Storage* s = engine_.findModule<Storage>(); s && s->store().hasKey(settings_.storedChoiceKey)) {
            candidates.push_back(s->store().getString(settings_.storedChoiceKey));
        }
    }
    if (settings_.useDeviceLanguage) {
        if (const Platform* p = engine_.findModule<Platform>()) {
            const std::string locale = p->deviceLanguage();
            // Only the first two characters are used, so "fa_IR" is looked up as "fa".
            if (locale.size() >= 2) candidates.push_back(locale.substr(0, 2));
        }
    }
    // Candidates are tried in the order they were added, so the default comes after the stored
    // choice and the device's language.
    candidates.emplace_back(languageCode(defaultLanguage()));
    for (const std::string& c : candidates) {
        const std::optional<Language> l = languageFromCode(c);
        if (l && hasSheet(*l)) {
            makeCurrent(*l);
            return;
        }
    }
    for (const Language l : languages()) {
        if (hasSheet(l)) {
            makeCurrent(l);
            return;
        }
    }
    logError("localization: no language has a sheet; texts stay empty");
}

// Loads one sheet per title and keeps sheets_ parallel to the titles. It does not check that the
// language has a sheet or notify anyone; the callers do that.
void Localization::makeCurrent(Language language) {
    current_ = language;
    sheets_.clear();
    firstSheetLoaded_ = false;
    for (std::size_t i = 0; i < settings_.sheetTitles.size(); ++i) {
        const std::string rel = sheetPath(language, settings_.sheetTitles[i]);
        std::string why;
        const auto p = pathInside(root_, rel, &why);
        if (!p) {
            logError("language sheet '" + rel + "' refused: " + why);
        } else if (!isFile(*p)) {
            // Only the first title's sheet is required, so a missing later one passes without a
            // log line.
            if (i == 0) logError("language sheet '" + rel + "' not found");
        } else if (const std::optional<std::string> xml = readFile(p->string(), Sheet::kMaxBytes, &why); !xml) {
            logError("language sheet '" + rel + "' cannot be read: " + why + "; not loaded");
        } else {
            sheets_.push_back(Sheet::parse(*xml, rel));
            if (i == 0) firstSheetLoaded_ = true;
            continue;
        }
        // Each failed branch ends here and adds an empty sheet, so that sheets_[i] still belongs
        // to title i.
        sheets_.emplace_back();
    }
}

std::string Localization::text(std::string_view key) {
    // Called for its effect: the first lookup may have to choose the language and load the sheets.
    currentLanguage();
    if (!firstSheetLoaded_) {
        logError("localization: no sheet \"" + settings_.sheetTitles.front() + "\" is loaded for '" + std::string(key) +
                 "'");
        return {};
    }
    if (const std::string* t = sheets_.front().find(key)) return *t;
    return kMissingPrefix + std::string(key);
}

// The key holds the language code, as in "FA/logo", so a switch finds the other language's asset
// and not a stale one. A failed load is stored as null and is neither retried nor logged again.
// Entries are not erased, so a returned pointer stays valid as long as this object lives.
const LanguageAsset* Localization::asset(std::string_view name) {
    const Language l = currentLanguage();
    if (l == Language::None) return nullptr;
    std::string id = std::string(languageCode(l)) + "/" + std::string(name);
    auto it = assets_.find(id);
    if (it == assets_.end()) it = assets_.emplace(std::move(id), loadAsset(l, name)).first;
    return it->second.get();
}

std::unique_ptr<LanguageAsset> Localization::loadAsset(Language language, std::string_view name) {
    if (root_.empty()) return nullptr;
    const std::string folder = kAssetFolder + std::string(languageCode(language)) + "/";
    std::string why;
    // The bare name is checked first, because once it is joined to the folder and an extension an
    // empty or absolute name no longer looks like one.
    if (!pathInside(fs::path(root_) / folder, name, &why)) {
        logError("language asset '" + std::string(name) + "' refused: " + why);
        return nullptr;
    }
    // A picture wins over a font of the same name. If the picture exists but cannot be loaded, the
    // result is null and the font is not tried.
    for (const char* ext : {".png", ".font"}) {
        const std::string rel = folder + std::string(name) + ext;
        const auto p = pathInside(root_, rel, &why);
        if (!p) {
            logError("language asset '" + rel + "' refused: " + why);
            return nullptr;
        }
        if (!isFile(*p)) continue;
        auto a = std::make_unique<LanguageAsset>();
        a->name = std::string(name);
        if (std::string_view(ext) == ".png") {
            a->kind = LanguageAsset::Kind::Texture;
            a->texture = loadPicture(*p, a->name, kMaxPictureBytes);
            if (!a->texture) return nullptr;
        } else {
            a->kind = LanguageAsset::Kind::Font;
            a->font = loadFont(*p, rel);
            if (!a->font) return nullptr;
        }
        return a;
    }
    return nullptr;
}

bool Localization::switchLanguage(std::string_view code) {
    std::optional<Language> l = languageFromCode(code);
    if (!l) {
        // This may be None when there are no languages; the overload below then finds no sheet for
        // it and returns false.
        l = defaultLanguage();
        logError("localization: '" + std::string(code) + "' names no language; using " + std::string(languageCode(*l)));
    }
    return switchLanguage(*l);
}

// Switching to the language already current is not a special case: its sheets are read again and
// both notifications go out.
bool Localization::switchLanguage(Language language) {
    if (!hasSheet(language)) {
        // Reads current_ directly, without choosing a start language, so a switch made before
        // first use bypasses the stored choice and the device's language.
        if (current_ != Language::None) {
            logError("localization: no sheet for " + std::string(languageCode(language)) + "; the language stays " +
                     std::string(languageCode(current_)));
            started_ = true;
            return false;
        }
        Language fallback = Language::None;
        for (const Language l : languages()) {
            if (hasSheet(l)) {
                fallback = l;
                break;
            }
        }
        if (fallback == Language::None) {
            logError("localization: no sheet for " + std::string(languageCode(language)) + " nor any other language");
            started_ = true;
            return false;
        }
        logError("localization: no sheet for " + std::string(languageCode(language)) + "; using " +
                 std::string(languageCode(fallback)));
        language = fallback;
    }
    // Set before the broadcasts: a receiver that asks for a text would otherwise start the
    // start-language choice and could replace this one.
    started_ = true;
    // The sheets must be in place before anyone is told, since receivers may read their new texts
    // during the broadcast.
    makeCurrent(language);
    // Every component of every shown object hears of it, disabled ones too.
    engine_.broadcast(kLocalizeAsset, {}, Engine::Recipients::EveryComponent);
    engine_.broadcast(kChangedLanguage, language, Engine::Recipients::EveryComponent);
    return true;
}

} // namespace eng
