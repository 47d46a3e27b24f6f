// Every caption of every scene follows the language: a text with words carries a LocalizedText,
// and each key it names is in both languages' sheets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_languages.h"
#include "content/content.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/headless.h"
#include "engine/ui/text.h"
#include "game/data/scene_names.h"
#include "game/localization/language_switcher.h"
#include "game/localization/localized_text.h"

namespace {

bool hasLetters(const std::string& s) {
    for (char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    }
    return false;
}

// Texts that are the same in every language: the game's and its maker's names, and language
// names, which the
// switcher shows as they are.
bool fixedInEveryLanguage(const eng::GameObject& o, const std::string& text,
                          const std::set<const eng::Component*>& namePreviews) {
    if (text == "SKYVANE" || text == "QUARNEL") return true;
    for (const auto& c : o.components()) {
        if (namePreviews.count(c.get())) return true;
    }
    return false;
}

TEST(CaptionsTest, EveryCaptionOfEverySceneIsKeyedInBothLanguages) {
    eng::logSetEcho(false);
    auto engine = eng::makeHeadlessEngine();
    registerContent(*engine);
    std::set<std::string> keys;
    for (const std::string& scene : engine->scenes().names()) {
        // The widget gallery is a developer's page, not a screen of the game.
        if (scene == Quarnel::Skyvane::kGalleryScene) continue;
        engine->loadScene(scene);
        engine->frame();
        std::set<const eng::Component*> namePreviews;
        for (const auto& o : engine->objects()) {
            if (auto* s = o->getComponent<LanguageSwitcher>()) namePreviews.insert(s->languageNamePreview);
        }
        for (const auto& o : engine->objects()) {
            if (o->destroyed()) continue;
            std::string shown;
            if (auto* t = o->getComponent<eng::Text>()) shown = t->text;
            else if (auto* m = o->getComponent<eng::TextMesh>()) shown = m->text();
            else continue;
            if (auto* l = o->getComponent<LocalizedText>()) {
                if (l->text) keys.insert(l->textId);
                continue;
            }
            EXPECT_TRUE(!hasLetters(shown) || fixedInEveryLanguage(*o, shown, namePreviews))
                << scene << ": '" << o->name() << "' shows \"" << shown << "\" without a LocalizedText";
        }
    }
    ASSERT_FALSE(keys.empty());
    eng::Localization& l = engine->module<eng::Localization>();
    for (eng::Language language : {Quarnel::Skyvane::Languages::EN, Quarnel::Skyvane::Languages::FA}) {
        ASSERT_TRUE(l.switchLanguage(language));
        for (const std::string& key : keys) {
            EXPECT_EQ(l.text(key).rfind(eng::Localization::kMissingPrefix, 0), std::string::npos)
                << key << " in " << eng::languageCode(language);
        }
    }
    eng::logSetEcho(true);
}

// The banner over every screen while progress is not reaching storage (the app's
// StoreNoticeBanner) says each notice in the player's language.
TEST(CaptionsTest, EveryStoreNoticeIsInBothLanguages) {
    eng::logSetEcho(false);
    auto engine = eng::makeHeadlessEngine();
    registerContent(*engine);
    eng::Localization& l = engine->module<eng::Localization>();
    for (eng::Language language : {Quarnel::Skyvane::Languages::EN, Quarnel::Skyvane::Languages::FA}) {
        ASSERT_TRUE(l.switchLanguage(language));
        for (const char* key :
             {"STORE_RETRYING", "STORE_MEMORY_ONLY", "STORE_OTHER_INSTANCE", "STORE_OTHER_TAB", "STORE_DAMAGED"}) {
            EXPECT_EQ(l.text(key).rfind(eng::Localization::kMissingPrefix, 0), std::string::npos)
                << key << " in " << eng::languageCode(language);
        }
    }
    eng::logSetEcho(true);
}

} // namespace
