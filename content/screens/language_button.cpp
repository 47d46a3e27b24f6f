#include "content/screens/language_button.h"

#include "content/looks/flags.h"
#include "content/templates/object_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localization/language_switcher.h"

namespace Quarnel::Skyvane::Content {

namespace {

// "Persian" in Persian, as stored (skyvane_shape_sheet --text "فارسی"): the switcher shows a
// language's name unchanged.
constexpr const char* kPersianName = "\uFBFD\uFEB3\uFEAD\uFE8E\uFED3";
constexpr float kFlagWidth = 54.0f;

} // namespace

LanguageSwitcher& placeLanguageButton(eng::Engine& e, eng::GameObject& parent, const Place& p) {
    eng::Button& b = button(e, parent, "LanguageSwitcher", "", p, {});
    eng::GameObject& o = b.gameObject();
    auto& switcher = o.addComponent<LanguageSwitcher>();
    b.bind(ENG_HANDLER(switcher, LanguageSwitcher, SelectNextLanguage));
    switcher.languageInfos = {
        {eng::Language::EN, "English", eng::Sprite{"FlagEN", makeEnglishFlag(), {0.0f, 0.0f, 1.0f, 1.0f}}},
        {eng::Language::FA, kPersianName, eng::Sprite{"FlagFA", makePersianFlag(), {0.0f, 0.0f, 1.0f, 1.0f}}},
    };
    eng::GameObject& flag = makeChild(e, o, "Flag");
    place(flag, {{0.0f, 0.5f}, {10.0f, 0.0f}, {kFlagWidth, kFlagWidth * 2.0f / 3.0f}});
    auto& image = flag.addComponent<eng::Image>();
    image.preserveAspect = true;
    switcher.languageFlagPreview = &image;
    // The caption, moved right of the flag, shows the name.
    eng::GameObject& name = b.transform().find("Label")->gameObject();
    auto& rect = *name.getComponent<eng::RectTransform>();
    constexpr float kShift = kFlagWidth + 14.0f;
    rect.sizeDelta.x -= kShift;
    rect.anchoredPosition.x += kShift * 0.5f;
    switcher.languageNamePreview = name.getComponent<eng::Text>();
    return switcher;
}

} // namespace Quarnel::Skyvane::Content
