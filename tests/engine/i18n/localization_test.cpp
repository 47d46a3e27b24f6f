/*
 * Runs the localization module in a headless engine over a temporary asset folder. The fixture
 * writes an EN and an FA sheet, a test adds or removes files, and start() then builds an engine
 * with a chosen stored code and device language. From there the tests cover the choice of
 * language, text lookup, switching and its notifications, and assets found by name. The last two
 * tests also work on process-wide state, the font atlas and the language list, so the order of
 * registering, baking and restoring matters there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_languages.h"
#include "engine/core/log.h"
#include "engine/i18n/asset_path.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/png.h"
#include "engine/storage/memory_store.h"
#include "engine/ui/font.h"
#include "i18n_fixture.h"

namespace {

using eng::Language;
using eng::Localization;

// start() both writes the stored choice under this key and names it in the settings, so the module
// reads back what the test stored.
constexpr const char* kKey = "CURRENT_LANGUAGE";

// Records the notifications it gets, in order, with the language current at that moment.
class Listener : public eng::Component {
public:
    // Borrowed from the test and used without a null check, so it must be set before the first
    // switch. Listeners share one list, which is what shows the order across objects.
    std::vector<std::string>* heard = nullptr;
    void LocalizeAsset() { note("asset"); }
    void ChangedLanguage() { note("changed"); }
    std::span<const eng::Message> messages() const override {
        // The returned span only points at the table, so the table has to outlive the call.
        static const eng::Message table[] = {
            eng::message<&Listener::LocalizeAsset>(Localization::kLocalizeAsset),
            eng::message<&Listener::ChangedLanguage>(Localization::kChangedLanguage),
        };
        return table;
    }

private:
    void note(const char* what) {
        // The language is asked for at the moment of the message: an entry ending in FA shows that
        // the switch had already taken effect when the listener was told.
        const Language l = engine().module<Localization>().currentLanguage();
        heard->push_back(gameObject().name() + ":" + what + ":" + std::string(eng::languageCode(l)));
    }
};

// Gives each test its own folder with two sheets that share their keys but not their texts, so a
// looked-up text tells which language it came from.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.sheet("EN", "<entry name='LANGUAGE_ALLIGNMENT'>LTR</entry><entry name='PLAY'>Play</entry>");
        folder.sheet("FA", "<entry name='LANGUAGE_ALLIGNMENT'>RTL</entry><entry name='PLAY'>FA-Play</entry>");
    }
    // Builds an engine over the folder as it stands now, so files a test needs at start must be
    // written before. The stored code goes in ahead of construction, the device language only
    // after it. That still counts because the language is settled when first asked for, so nothing
    // here may ask for it.
    std::unique_ptr<eng::Engine> start(eng::LocalizationSettings s = {}, const char* stored = nullptr,
                                       const char* device = nullptr) {
        auto store = std::make_unique<eng::MemoryStore>();
        if (stored) store->setString(kKey, stored);
        s.storedChoiceKey = kKey;
        auto e = engineReading(folder, std::move(s), std::move(store));
        if (device) eng::headlessPlatform(*e).deviceLanguageSetting = device;
        return e;
    }
    // A fixture member outlives the engines held in a test's body, so the files are there until
    // those engines are gone.
    AssetFolder folder;
};

TEST_F(LocalizationTest, StartLanguageIsTheStoredChoiceThenTheDevicesThenTheDefault) {
    struct Case {
        const char* stored;
        const char* device;
        Language expected;
    } cases[] = {
        {"FA", "en_US", test_languages::FA},    {"fa", nullptr, test_languages::FA}, {nullptr, "fa_IR", test_languages::FA},
        {nullptr, "de_DE", test_languages::EN}, {"xx", "fa", test_languages::FA},    {"xx", nullptr, test_languages::EN},
        {nullptr, nullptr, test_languages::EN},
    };
    // An unusable code falls through to the next source instead of ending the search: stored "xx"
    // with device "fa" gives FA, and with no device language gives EN. The region is ignored, so
    // "fa_IR" counts as FA, while "de_DE" matches no listed language and leads to EN.
    for (const Case& c : cases) {
        auto e = start({}, c.stored, c.device);
        EXPECT_EQ(e->module<Localization>().currentLanguage(), c.expected)
            << (c.stored ? c.stored : "-") << " / " << (c.device ? c.device : "-");
    }
    // With the device turned off as a source, its "fa" is passed over and EN is left.
    eng::LocalizationSettings noDevice;
    noDevice.useDeviceLanguage = false;
    EXPECT_EQ(start(noDevice, nullptr, "fa")->module<Localization>().currentLanguage(), test_languages::EN);
}

TEST_F(LocalizationTest, TextLookupGivesTheSheetsTextOrMissingLangPlusKey) {
    auto e = start({}, "FA");
    Localization& l = e->module<Localization>();
    EXPECT_EQ(l.text("PLAY"), "FA-Play");
    // A key the sheet lacks still gives visible text, with the key in it.
    EXPECT_EQ(l.text("NOPE"), "MISSING LANG:NOPE");
    ASSERT_TRUE(l.switchLanguage(test_languages::EN));
    EXPECT_EQ(l.text("PLAY"), "Play");
}

TEST_F(LocalizationTest, WithoutAFirstSheetTextIsEmptyAndLogged) {
    eng::LocalizationSettings s;
    // Lookup goes to the first title alone: "Main" does hold PLAY, yet the missing "Other" sheet
    // makes the result empty.
    s.sheetTitles = {"Other", "Main"};
    auto e = start(s);
    // Opened after start(), so the message has to come from the text() call itself.
    eng::LogCapture log;
    EXPECT_EQ(e->module<Localization>().text("PLAY"), "");
    EXPECT_TRUE(log.contains("no sheet \"Other\""));
}

TEST_F(LocalizationTest, SwitchByCodeTakesAnyCaseAndUnknownCodesAsEnglish) {
    auto e = start();
    Localization& l = e->module<Localization>();
    EXPECT_TRUE(l.switchLanguage("fa"));
    EXPECT_EQ(l.currentLanguage(), test_languages::FA);
    eng::LogCapture log;
    // The result is true because the fallback to English is itself a switch that works; only the
    // log tells that the code was unknown.
    EXPECT_TRUE(l.switchLanguage("Klingon"));
    EXPECT_EQ(l.currentLanguage(), test_languages::EN);
    EXPECT_TRUE(log.contains("'Klingon' names no language"));
}

TEST_F(LocalizationTest, ALanguageWithoutASheetKeepsTheCurrentOneUnlessThereIsNone) {
    std::filesystem::remove(folder.root / "Languages/FA_Main.xml");
    {
        auto e = start();
        Localization& l = e->module<Localization>();
        // Asking settles EN as the current language, so the failed switch below has one to keep.
        // The second engine is deliberately not asked before its switch.
        ASSERT_EQ(l.currentLanguage(), test_languages::EN);
        eng::LogCapture log;
        EXPECT_FALSE(l.switchLanguage(test_languages::FA));
        EXPECT_EQ(l.currentLanguage(), test_languages::EN);
        EXPECT_TRUE(log.contains("no sheet for FA"));
    }
    auto e = start();
    Localization& l = e->module<Localization>();
    eng::LogCapture log;
    EXPECT_TRUE(l.switchLanguage(test_languages::FA)); // nothing current yet: the first with a sheet
    EXPECT_EQ(l.currentLanguage(), test_languages::EN);
}

TEST_F(LocalizationTest, ASwitchLocalizesAssetsThenNotifiesShownObjectsOnly) {
    auto e = start();
    std::vector<std::string> heard;
    eng::GameObject& shown = e->createObject("Shown");
    shown.addComponent<Listener>().heard = &heard;
    eng::GameObject& child = e->createObject("Child", &shown.transform());
    child.addComponent<Listener>().heard = &heard;
    eng::GameObject& hidden = e->createObject("Hidden");
    hidden.addComponent<Listener>().heard = &heard;
    // Switched off before the frame and the language switch, so its listener must add nothing to
    // the list.
    hidden.setActive(false);
    e->frame();
    ASSERT_TRUE(e->module<Localization>().switchLanguage(test_languages::FA));
    // Two full passes, parent before child in each: both objects have localized their assets
    // before the first hears that the language changed. Sending both messages object by object
    // would give Shown:changed ahead of Child:asset.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Shown:asset:FA", "Child:asset:FA", "Shown:changed:FA", "Child:changed:FA"}));
}

TEST_F(LocalizationTest, AssetsAreFoundByNameInTheCurrentLanguagesFolder) {
    // Two RGBA texels in one row, eight bytes. Bytes 0 and 3 make the left one opaque red; the
    // right one stays zero.
    std::vector<std::uint8_t> red(2 * 1 * 4, 0);
    red[0] = 255;
    red[3] = 255; // top-left texel
    std::filesystem::create_directories(folder.root / "Languages/Assets/FA");
    ASSERT_TRUE(eng::writePng((folder.root / "Languages/Assets/FA/Title.png").string(), red, 2, 1));
    // Each declaration line names a font file, a script and hexadecimal character ranges. The
    // asset is later asked for as "font", without its extension.
    folder.write("Languages/Assets/FA/font.font", "# main face, then the one merged in\nNotoSans-Regular.ttf Latin 0020-00FF 2000-206F 20AC\n"
                                                  "NotoSansArabic-Regular.ttf Arabic 0600-06FF FB50-FDFF FE70-FEFF\n");
    auto e = start({}, "FA");
    Localization& l = e->module<Localization>();
    const eng::LanguageAsset* title = l.asset("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->kind, eng::LanguageAsset::Kind::Texture);
    EXPECT_EQ(title->texture->name, "Title");
    EXPECT_EQ(title->texture->width, 2);
    EXPECT_FLOAT_EQ(title->texture->pixel(0, 0).r, 1.0f);
    const eng::LanguageAsset* font = l.asset("font");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->kind, eng::LanguageAsset::Kind::Font);
    EXPECT_NE(font->font->uiFont(), nullptr);
    EXPECT_TRUE(font->font->uiFont()->hasGlyph(0xFEE1));  // an Arabic presentation form, from the merged file
    EXPECT_EQ(font->font->uiFont(), &eng::defaultFont()); // the same files make no second face
    // 3D text gets the same characters, baked from the same files.
    const auto mesh = font->font->meshFont();
    ASSERT_NE(mesh, nullptr);
    // One character from each source range that matters: 'A' from the Latin file, FB8F from
    // FB50-FDFF and FEE1 from FE70-FEFF in the Arabic one.
    for (std::uint32_t cp : {std::uint32_t{'A'}, std::uint32_t{0xFEE1}, std::uint32_t{0xFB8F}}) {
        const eng::Glyph* g = mesh->find(cp);
        ASSERT_NE(g, nullptr) << cp;
        EXPECT_GT(g->advance, 0.0f);
        EXPECT_LT(g->uvMin.y, g->uvMax.y);
    }
    EXPECT_GT(mesh->capHeight, 20.0f);
    EXPECT_GT(mesh->lineHeight, mesh->capHeight);
    EXPECT_EQ(l.asset("Nothing"), nullptr);
    ASSERT_TRUE(l.switchLanguage(test_languages::EN));
    // The picture exists only in FA's folder, and the lookup does not fall back to another
    // language's.
    EXPECT_EQ(l.asset("Title"), nullptr);
}

TEST_F(LocalizationTest, AssetNamesNeverLeaveTheAssetsFolder) {
    folder.write("secret.png", "not a picture");
    // One usable line and two that give a path instead of a file name. The bad lines are skipped
    // one by one, so the asset still loads.
    folder.write("Languages/Assets/EN/ok.font", "NotoSans-Regular.ttf Latin 0020-00FF 2000-206F 20AC\n/etc/passwd Latin 0020-00FF\n../x.ttf Latin 0020-00FF\n");
    std::filesystem::create_directories(folder.root / "Languages/Assets/EN");
    // The link leads back to the root, so "up/secret" has no ".." in it and still ends at
    // secret.png outside the assets folder.
    std::filesystem::create_directory_symlink(folder.root, folder.root / "Languages/Assets/EN/up");
    auto e = start();
    Localization& l = e->module<Localization>();
    // The relative names lead to a real file: three steps up from Languages/Assets/EN is the root,
    // where secret.png lies, and "a/.." in the longer one cancels out first. A null result alone
    // could therefore mean a bad picture, which is why the refusal must be logged too.
    for (const char* name : {"../../../secret", "/etc/passwd", "up/secret", "a/../../../../secret", ""}) {
        // A fresh capture for each name, so one name's refusal cannot pass for another's.
        eng::LogCapture log;
        EXPECT_EQ(l.asset(name), nullptr) << name;
        EXPECT_TRUE(log.contains("refused")) << name;
    }
    eng::LogCapture log;
    const eng::LanguageAsset* ok = l.asset("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(log.count("is not a plain file name"), 2u);
}

TEST(AssetPathTest, RefusesEveryWayOut) {
    const std::filesystem::path root = "/srv/assets";
    // The rule is stricter than staying inside: "a/.." comes back to the root itself and is
    // refused, and backslash forms are refused on systems where they are ordinary characters too.
    for (const char* bad : {"", "..", "../a", "a/../../b", "a/..", "/abs", "\\abs", "a\\..\\b"}) {
        std::string why;
        EXPECT_FALSE(eng::pathInside(root, bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_EQ(*eng::pathInside(root, "Languages/EN_Main.xml"), root / "Languages/EN_Main.xml");
    // An accepted path comes back normalized, without the "./" and the doubled slash.
    EXPECT_EQ(*eng::pathInside(root, "./a//b"), root / "a/b");
}

} // namespace

TEST_F(LocalizationTest, LanguageFontsRegisteredAheadNeedNoSecondBakeWhenShown) {
    // EN's face is a file of its own, so showing it unannounced would bake the atlas again.
    folder.write("Languages/Assets/EN/font.font", "NotoSans-Regular.ttf Latin 0020-00FF 2000-206F 20AC\n");
    folder.write("Languages/Assets/FA/font.font", "NotoSans-Regular.ttf Latin 0020-00FF 2000-206F 20AC\nNotoSansArabic-Regular.ttf Arabic 0600-06FF FB50-FDFF FE70-FEFF\n");
    // Must come before the bake, so that the one atlas already holds the faces of both languages.
    eng::registerLanguageFonts({folder.root.string()}, "font");
    eng::bakeFontAtlas();
    // Kept only to compare addresses: a second bake would show as a different texture.
    const eng::Texture* baked = eng::fontAtlasTexture().get();
    auto e = start({}, "EN");
    Localization& l = e->module<Localization>();
    const eng::LanguageAsset* font = l.asset("font");
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->kind, eng::LanguageAsset::Kind::Font);
    // EN declares the Latin file alone, while the default face also merges the Arabic one, so this
    // is a separate face, found in the atlas already baked.
    EXPECT_NE(font->font->uiFont(), &eng::defaultFont());
    EXPECT_TRUE(font->font->uiFont()->hasGlyph('A'));
    EXPECT_EQ(eng::fontAtlasTexture().get(), baked);
    ASSERT_TRUE(l.switchLanguage(test_languages::FA));
    ASSERT_NE(l.asset("font"), nullptr);
    EXPECT_EQ(eng::fontAtlasTexture().get(), baked);
}

// A third language is its code in the game's list, its sheet and its font declaration, nothing
// more: here a test-only pseudo-language whose texts are accented Latin (Latin Extended-A, which
// neither shipped font declares), as docs/languages.md walks through.
TEST_F(LocalizationTest, APseudoLanguageIsItsCodeItsSheetAndItsFontDeclaration) {
    static constexpr const char* kThree[] = {"EN", "FA", "QA"};
    eng::setLanguages(kThree);
    // The language list is shared by the whole process, so it is put back even when a failed
    // ASSERT leaves the test early. Declared before the engine, it is destroyed after it, and the
    // engine never sees the list shrink.
    struct Restore {
        ~Restore() { eng::setLanguages(test_languages::kCodes); }
    } restore;
    // A language is its position in the list, so index 2 is QA.
    const Language qa = eng::languageAt(2);
    // "Ŝţàŕţ": Latin Extended-A but for the Latin-1 à.
    folder.sheet("QA", "<entry name='LANGUAGE_ALLIGNMENT'>LTR</entry><entry name='PLAY'>\xC5\x9C\xC5\xA3\xC3\xA0"
                       "\xC5\x95\xC5\xA3</entry>");
    folder.write("Languages/Assets/QA/font.font", "# Latin with its first extension\n"
                                                  "NotoSans-Regular.ttf Latin 0020-00FF 0100-017F 2000-206F\n");
    auto e = start({}, "qa");
    Localization& l = e->module<Localization>();
    EXPECT_EQ(l.currentLanguage(), qa);
    EXPECT_EQ(eng::languageCode(qa), "QA");
    EXPECT_EQ(l.text("PLAY"), "\xC5\x9C\xC5\xA3\xC3\xA0\xC5\x95\xC5\xA3"); // Ŝţàŕţ
    const eng::LanguageAsset* font = l.asset("font");
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->kind, eng::LanguageAsset::Kind::Font);
    // Its declared ranges reach the atlas and the 3D text, and no more than it declares.
    EXPECT_TRUE(font->font->uiFont()->hasGlyph(0x015C));
    // 20AC lies outside 0020-00FF, 0100-017F and 2000-206F, the three ranges QA declares.
    EXPECT_FALSE(font->font->uiFont()->hasGlyph(0x20AC));
    const auto mesh = font->font->meshFont();
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->find(0x015C), nullptr);
    EXPECT_EQ(mesh->find(0x0627), nullptr);
    // The other languages are untouched, and back is back.
    ASSERT_TRUE(l.switchLanguage(test_languages::EN));
    EXPECT_EQ(l.text("PLAY"), "Play");
    EXPECT_FALSE(l.switchLanguage(eng::languageAt(3))); // past the list: no sheet, nothing changes
    EXPECT_EQ(l.currentLanguage(), test_languages::EN);
}
