/*
 * Checks that LocalizedAsset replaces a texture with the picture of the same name from the current
 * language's folder. SetUp writes a Title picture 3 texels wide for English and 5 for Persian, and
 * makes a 1-texel original with that name, so the width alone tells which one is in use. One test
 * goes through a component that reacts to waking and to language switches; the others hand a
 * target, either a component or a material, straight to the static LocalizeAsset.
 */
#include <gtest/gtest.h>

#include "game_languages.h"
#include "../../engine/i18n/i18n_fixture.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/localization/localized_asset.h"

namespace {

using eng::Language;

// Not a raw image, though derived from one: an exact kind is required.
class FancyImage : public eng::RawImage {};

class LocalizedAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.sheet("EN", "<entry name='LANGUAGE_ALLIGNMENT'>LTR</entry>");
        folder.sheet("FA", "<entry name='LANGUAGE_ALLIGNMENT'>RTL</entry>");
        picture("EN", 3);
        picture("FA", 5);
        engine = engineReading(folder);
        // The name links this texture to the Title.png files. The texture is created non-const, so
        // casting the pointer's const away to set the name is well defined.
        original = std::make_shared<eng::Texture>(1, 1);
        const_cast<eng::Texture&>(*original).name = "Title";
    }
    // A picture named Title, `width` texels wide so the tests tell the languages apart.
    void picture(const std::string& code, int width) {
        std::filesystem::create_directories(folder.root / ("Languages/Assets/" + code));
        // One row at four bytes per texel, so a width of 3 needs 12 bytes.
        std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * 4, 255);
        // A failed ASSERT leaves only this helper; SetUp carries on, with the failure already
        // recorded.
        ASSERT_TRUE(eng::writePng((folder.root / ("Languages/Assets/" + code + "/Title.png")).string(), px, width, 1));
    }
    eng::Localization& service() { return engine->module<eng::Localization>(); }
    AssetFolder folder;
    std::unique_ptr<eng::Engine> engine;
    eng::TexturePtr original;
};

TEST_F(LocalizedAssetTest, ARawImageFollowsEverySwitchWhileShown) {
    eng::GameObject& o = engine->createObject("Title");
    // Inactive until the target is set, because waking is what localizes it.
    o.setActive(false);
    auto& image = o.addComponent<eng::RawImage>();
    image.texture = original;
    o.addComponent<LocalizedAsset>().localizeTarget.component = &image;
    service().switchLanguage(Quarnel::Skyvane::Languages::FA);
    o.setActive(true); // wake-up localizes
    EXPECT_EQ(image.texture->width, 5);
    // The image now holds the Persian picture, not the original, and the switch must still find
    // the English twin.
    service().switchLanguage(Quarnel::Skyvane::Languages::EN);
    EXPECT_EQ(image.texture->width, 3);
    o.setActive(false);
    service().switchLanguage(Quarnel::Skyvane::Languages::FA);
    EXPECT_EQ(image.texture->width, 3); // hidden: left alone
}

TEST_F(LocalizedAssetTest, MaterialsAndMeshRenderersGetTheirMainTextureSwapped) {
    service().switchLanguage(Quarnel::Skyvane::Languages::FA);
    auto material = eng::makeMaterial(eng::Color{}, original);
    // The material is shared by pointer, so the swap is visible through the test's own handle.
    LocalizedAsset::LocalizeAsset(service(), LocalizeTarget{.material = material});
    EXPECT_EQ(material->mainTexture->width, 5);

    eng::GameObject& o = engine->createObject("Sign");
    // The mesh may be null here, since only the renderer's material takes part.
    auto& renderer = o.addComponent<eng::MeshRenderer>(nullptr, eng::makeMaterial(eng::Color{}, original));
    LocalizedAsset::LocalizeAsset(service(), LocalizeTarget{.component = &renderer});
    EXPECT_EQ(renderer.material()->mainTexture->width, 5);

    // No texture, or a texture without a localized twin: nothing changes, nothing is logged.
    eng::LogCapture log;
    auto bare = eng::makeMaterial(eng::Color{});
    LocalizedAsset::LocalizeAsset(service(), LocalizeTarget{.material = bare});
    EXPECT_EQ(bare->mainTexture, nullptr);
    auto other = std::make_shared<eng::Texture>(1, 1);
    other->name = "Other";
    auto plain = eng::makeMaterial(eng::Color{}, other);
    LocalizedAsset::LocalizeAsset(service(), LocalizeTarget{.material = plain});
    // Compares pointers: the very same texture must remain, not an equal copy.
    EXPECT_EQ(plain->mainTexture, other);
    EXPECT_TRUE(log.lines().empty());
}

// Three refusals: no target at all, a component of an unsupported kind, and a class derived from a
// supported one. For the derived class only the start of the message is checked, not its type
// name.
TEST_F(LocalizedAssetTest, AMissingOrUnsupportedTargetIsLoggedAndChangesNothing) {
    eng::GameObject& o = engine->createObject("Odd");
    auto& image = o.addComponent<eng::Image>();
    auto& fancy = o.addComponent<FancyImage>();
    fancy.texture = original;
    struct Case {
        eng::Component* target;
        const char* logged;
    } cases[] = {
        {nullptr, "LocalizedAsset target is null"},
        {&image, "Could not localize this object type: eng::Image"},
        {&fancy, "Could not localize this object type: "},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        LocalizedAsset::LocalizeAsset(service(), LocalizeTarget{.component = c.target});
        EXPECT_EQ(log.count(c.logged), 1u) << c.logged;
    }
    // Title has a picture in both languages, so the texture was left alone because of the
    // component's type and not for want of a twin.
    EXPECT_EQ(fancy.texture, original);
}

} // namespace
