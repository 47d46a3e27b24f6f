/*
 * Checks how a LanguageSwitcher picks, shows, stores and logs a language, against sheets the tests
 * write and a store in memory. SetUp writes one sheet per language, then start() seeds the store,
 * builds the engine over both and runs a frame so that the switcher has started. From there the
 * tests step the switcher and compare the service's current language, the two previews and the
 * stored code. These can differ, as when the next language has no sheet.
 */
#include <gtest/gtest.h>

#include "game_languages.h"
#include "../../engine/i18n/i18n_fixture.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localization/language_switcher.h"

namespace {

using eng::Language;

// The engine is null until start() has run, so current() and store() must come after it. Another
// start() replaces the engine, and a switcher reference from the earlier call must not be used
// again.
class LanguageSwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.sheet("EN", "<entry name='LANGUAGE_ALLIGNMENT'>LTR</entry>");
        folder.sheet("FA", "<entry name='LANGUAGE_ALLIGNMENT'>RTL</entry>");
    }
    // A started switcher offering `langs`, with `stored` as the remembered choice (if any).
    LanguageSwitcher& start(std::vector<Language> langs, const char* stored = nullptr, bool previews = true) {
        auto store = std::make_unique<eng::MemoryStore>();
        if (stored) store->setString(LanguageSwitcher::CurrentLanguageKey, stored);
        // This is the single flush that the cycling test counts; another one here, or none, would
        // break its flushCount() check.
        store->flush();
        engine = engineReading(folder, {}, std::move(store));
        eng::GameObject& o = engine->createObject("LanguageSwitcher");
        // Kept inactive while the list and previews are filled in, so the switcher does not wake
        // half configured.
        o.setActive(false);
        auto& s = o.addComponent<LanguageSwitcher>();
        for (Language l : langs) {
            eng::Sprite flag;
            flag.name = "flag-" + std::string(eng::languageCode(l));
            s.languageInfos.push_back({l, "name-" + std::string(eng::languageCode(l)), flag});
        }
        // Without previews the switcher meets the null flag preview that the configuration test
        // expects to see logged.
        if (previews) {
            s.languageFlagPreview = &o.addComponent<eng::Image>();
            s.languageNamePreview = &o.addComponent<eng::Text>();
        }
        o.setActive(true);
        engine->frame(); // start hook
        return s;
    }
    Language current() { return engine->module<eng::Localization>().currentLanguage(); }
    // Reads both previews unchecked, so it suits only switchers started with previews. For English
    // it gives "flag-EN/name-EN".
    std::string shown(const LanguageSwitcher& s) {
        return s.languageFlagPreview->sprite.name + "/" + s.languageNamePreview->text;
    }
    eng::KeyValueStore& store() { return engine->module<eng::Storage>().store(); }
    AssetFolder folder;
    std::unique_ptr<eng::Engine> engine;
};

// FA is listed first on purpose. With nothing stored it wins by position, while a stored "EN"
// beats the order. "Elvish" matches no language and ends in English, not in the first entry, so
// "fa" giving Persian shows that the stored code is read without regard to case.
TEST_F(LanguageSwitcherTest, StartRestoresTheStoredChoiceOrTheFirstListed) {
    struct Case {
        const char* stored;
        Language expected;
    } cases[] = {{nullptr, Quarnel::Skyvane::Languages::FA}, {"EN", Quarnel::Skyvane::Languages::EN}, {"fa", Quarnel::Skyvane::Languages::FA}, {"Elvish", Quarnel::Skyvane::Languages::EN}};
    for (const Case& c : cases) {
        LanguageSwitcher& s = start({Quarnel::Skyvane::Languages::FA, Quarnel::Skyvane::Languages::EN}, c.stored);
        EXPECT_EQ(current(), c.expected) << (c.stored ? c.stored : "-");
        const std::string code(eng::languageCode(c.expected));
        EXPECT_EQ(shown(s), "flag-" + code + "/name-" + code);
    }
}

// Starts on the last entry, so the first step has to wrap from FA to EN and the second moves
// forward to FA again.
TEST_F(LanguageSwitcherTest, TheButtonCyclesStoresWithoutFlushAndLogs) {
    LanguageSwitcher& s = start({Quarnel::Skyvane::Languages::EN, Quarnel::Skyvane::Languages::FA}, "FA");
    eng::LogCapture log;
    s.SelectNextLanguage();
    EXPECT_EQ(current(), Quarnel::Skyvane::Languages::EN);
    EXPECT_EQ(shown(s), "flag-EN/name-EN");
    EXPECT_EQ(store().getString(LanguageSwitcher::CurrentLanguageKey), "EN");
    EXPECT_TRUE(log.contains("Language switched to EN"));
    s.SelectNextLanguage();
    EXPECT_EQ(current(), Quarnel::Skyvane::Languages::FA);
    EXPECT_EQ(store().getString(LanguageSwitcher::CurrentLanguageKey), "FA");
    // The flush count belongs to the memory store, not to the general store interface, hence the
    // cast.
    auto* memory = dynamic_cast<eng::MemoryStore*>(&store());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->flushCount(), 1); // only the fixture's own flush
}

// The next entry after the sole one is itself. The switch is still carried out and logged, with no
// shortcut for an unchanged language.
TEST_F(LanguageSwitcherTest, AOneEntryListSwitchesToTheSameLanguageAgain) {
    LanguageSwitcher& s = start({Quarnel::Skyvane::Languages::FA});
    eng::LogCapture log;
    s.SelectNextLanguage();
    EXPECT_EQ(current(), Quarnel::Skyvane::Languages::FA);
    EXPECT_TRUE(log.contains("Language switched to FA"));
}

TEST_F(LanguageSwitcherTest, ConfigurationFaultsEndTheOperationWithTheirLine) {
    {
        // The inner block ends this capture before the second switcher is started.
        eng::LogCapture log;
        start({Quarnel::Skyvane::Languages::FA}, nullptr, false);
        EXPECT_TRUE(log.contains("Language flag preview is null."));
    }
    LanguageSwitcher& s = start({Quarnel::Skyvane::Languages::FA}, "EN"); // English is current but not offered
    eng::LogCapture log;
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(current(), Quarnel::Skyvane::Languages::EN);
    // English has no place in the list, so there is no next entry to find: the step ends with a
    // log line and leaves both the language and the store as they were.
    s.SelectNextLanguage();
    EXPECT_TRUE(log.contains("Selecting Next Language failed."));
    EXPECT_EQ(current(), Quarnel::Skyvane::Languages::EN);
    EXPECT_FALSE(store().getString(LanguageSwitcher::CurrentLanguageKey) == "FA");
}

// The service refuses the switch and stays in English, but the previews and the stored code follow
// the chosen list entry, not the outcome of the switch.
TEST_F(LanguageSwitcherTest, ANextLanguageWithoutASheetIsStillShownAndStored) {
    std::filesystem::remove(folder.root / "Languages/FA_Main.xml");
    LanguageSwitcher& s = start({Quarnel::Skyvane::Languages::EN, Quarnel::Skyvane::Languages::FA});
    s.SelectNextLanguage();
    EXPECT_EQ(current(), Quarnel::Skyvane::Languages::EN);
    EXPECT_EQ(shown(s), "flag-FA/name-FA");
    EXPECT_EQ(store().getString(LanguageSwitcher::CurrentLanguageKey), "FA");
}

} // namespace
