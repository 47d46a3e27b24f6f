#pragma once
// The localization service: the current language and its sheets, per-language assets by name,
// and the switch, which re-localizes every shown object before it returns.
//
//   resources, under the first root that has a "Languages" folder:
//     Languages/<CODE>_<title>.xml          a sheet (see sheet.h); the first title's is read
//     Languages/Assets/<CODE>/<name>.png    a picture
//     Languages/Assets/<CODE>/<name>.font   a font declaration (engine/ui/font_declaration.h):
//                                           a face a line, file, script and ranges, the first
//                                           the main face, the rest merged into it
//
// A switch sends two notifications, synchronously, to every enabled component of every shown
// object that answers them: kLocalizeAsset first, then kChangedLanguage with the new language
// as its argument.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/module.h"
#include "engine/i18n/language.h"
#include "engine/i18n/language_asset.h"
#include "engine/i18n/sheet.h"

namespace eng {

class Engine;

struct LocalizationSettings {
    // Folders that may hold "Languages/", tried in order before the build's asset folder.
    std::vector<std::string> roots;
    // Sheet titles; text lookups read the first one's sheet.
    std::vector<std::string> sheetTitles{"Main"};
    // The start language when neither the stored choice nor the device's has a sheet; None: the
    // first of the game's languages (eng::languages()).
    Language defaultLanguage = Language::None;
    bool useDeviceLanguage = true;
    // Store key of the player's last choice, tried first for the start language; empty: none.
    std::string storedChoiceKey;
};

// Adds the UI face of every language's font asset `name` (Languages/Assets/<CODE>/<name>.font
// under the first of `roots` that has "Languages/", then the build's asset folder) as showing
// that asset would. A start calls it before baking the atlas on a worker, so the first frame
// that shows a language's font does not bake it again.
void registerLanguageFonts(const std::vector<std::string>& roots, std::string_view name);

class Localization final : public Module {
public:
    static constexpr const char* kChangedLanguage = "ChangedLanguage";
    static constexpr const char* kLocalizeAsset = "LocalizeAsset";
    static constexpr const char* kMissingPrefix = "MISSING LANG:";

    explicit Localization(Engine& engine, LocalizationSettings settings = {});

    // The language in force. The first use chooses the start language: the stored choice, then
    // the device's, then the default, the first of them with a sheet (else the first language
    // that has one).
    Language currentLanguage();
    // The text of `key` in the current language's first sheet; "MISSING LANG:" + key when the
    // sheet lacks it; empty (logged) when no sheet is loaded.
    std::string text(std::string_view key);
    // The current language's asset of that name, or null. Names that leave the assets folder
    // are refused with a log line.
    const LanguageAsset* asset(std::string_view name);

    // A code in any letter case; one that names no language is taken as the default (logged).
    bool switchLanguage(std::string_view code);
    // False (logged, nothing changes) for a language without a sheet, except while no language
    // is current: then the first language that has a sheet is taken.
    bool switchLanguage(Language language);

    bool hasSheet(Language language) const;
    // The settings' default, else the first of the game's languages.
    Language defaultLanguage() const;
    // The folder resources are read from; empty when no root has a "Languages" folder.
    const std::string& root() const { return root_; }
    const LocalizationSettings& settings() const { return settings_; }

private:
    void chooseStartLanguage();
    void makeCurrent(Language language);
    std::unique_ptr<LanguageAsset> loadAsset(Language language, std::string_view name);

    Engine& engine_;
    LocalizationSettings settings_;
    std::string root_;
    Language current_ = Language::None;
    bool started_ = false;
    std::vector<Sheet> sheets_; // of the current language, one per title (empty when missing)
    bool firstSheetLoaded_ = false;
    // Per "<CODE>/<name>": the asset, or null once it is known not to exist.
    std::map<std::string, std::unique_ptr<LanguageAsset>, std::less<>> assets_;
};

} // namespace eng
