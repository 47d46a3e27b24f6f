/*
 * Keeps three things in step: the localization service's current language, the stored language
 * code and the flag and name on screen. At start the stored code goes to the service, and the
 * language the service then reports is looked up in the offered list and shown. A button step
 * moves the service to the next entry, shows it and stores its code for the next start.
 */
#include "game/localization/language_switcher.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// The result points into the list, so it holds only while the list is unchanged. With no match,
// index is left untouched.
const LanguageData* entryFor(const std::vector<LanguageData>& infos, eng::Language l, std::size_t* index = nullptr) {
    for (std::size_t i = 0; i < infos.size(); ++i) {
        if (infos[i].code == l) {
            if (index) *index = i;
            return &infos[i];
        }
    }
    return nullptr;
}

} // namespace

void LanguageSwitcher::LoadLanguage() {
    if (languageInfos.empty()) {
        eng::logError("LanguageSwitcher on '" + gameObject().name() + "' offers no language");
        return;
    }
    eng::Localization& service = engine().module<eng::Localization>();
    // The first offered language is the default when no choice is stored.
    const std::string fallback(eng::languageCode(languageInfos.front().code));
    const std::string stored = engine().module<eng::Storage>().store().getString(CurrentLanguageKey, fallback);
    service.switchLanguage(stored);
    // Looks up what the service reports, not the stored code, so the display matches the language
    // in use.
    const LanguageData* current = entryFor(languageInfos, service.currentLanguage());
    if (!current) {
        eng::logError("currentLanguage is not found in languageInfos.");
        return;
    }
    DisplayLanguageFlag(current->flag, current->name);
}

void LanguageSwitcher::onEnable() {
    eng::Localization* service = engine().findModule<eng::Localization>();
    // Missing widgets are passed over quietly here, where DisplayLanguageFlag would log an error.
    if (!service || !languageFlagPreview || !languageNamePreview) return;
    if (const LanguageData* current = entryFor(languageInfos, service->currentLanguage())) {
        DisplayLanguageFlag(current->flag, current->name);
    }
}

void LanguageSwitcher::SelectNextLanguage() {
    eng::Localization& service = engine().module<eng::Localization>();
    std::size_t i = 0;
    // An empty list also stops here, so the modulo below never divides by zero. With two
    // languages, index 1 steps to (1 + 1) % 2 = 0, the first again.
    if (!entryFor(languageInfos, service.currentLanguage(), &i)) {
        eng::logError("Selecting Next Language failed.");
        return;
    }
    // Copied: the switch re-localizes the scene, which may touch this list's owner.
    const LanguageData next = languageInfos[(i + 1) % languageInfos.size()];
    service.switchLanguage(next.code);
    DisplayLanguageFlag(next.flag, next.name);
    const std::string code(eng::languageCode(next.code));
    // Written out with the store's next flush, not here.
    engine().module<eng::Storage>().store().setString(CurrentLanguageKey, code);
    eng::logInfo("Language switched to " + code);
}

void LanguageSwitcher::DisplayLanguageFlag(const eng::Sprite& flag, const std::string& name) {
    if (!languageFlagPreview) {
        eng::logError("Language flag preview is null.");
        return;
    }
    languageFlagPreview->setSprite(&flag);
    if (!languageNamePreview) {
        eng::logError("Language name preview is null.");
        return;
    }
    languageNamePreview->setText(name);
}
