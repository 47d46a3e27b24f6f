#include "content/screens/language_button.h"

#include "content/looks/flags.h"
#include "content/templates/object_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localization/language_switcher.h"
#include "game/localization/languages.h"
#include "game/localization/localized_text.h"

namespace Quarnel::Skyvane::Content {

namespace {

// "Persian" in Persian, as stored (skyvane_shape_sheet --text "فارسی"): the switcher shows a
// language's name unchanged.
constexpr const char* kPersianName = "\uFBFD\uFEB3\uFEAD\uFE8E\uFED3";
constexpr float kFlagWidth = 54.0f;

} // namespace

LanguageSwitcher& makeLanguageSwitcher(eng::Engine& e, eng::Button& b, eng::ClickHandler alsoRun) {
    eng::GameObject& o = b.gameObject();
    auto& switcher = o.addComponent<LanguageSwitcher>();
    eng::ClickHandler next = ENG_HANDLER(switcher, LanguageSwitcher, SelectNextLanguage);
    if (alsoRun.call) {
        next.call = [first = std::move(alsoRun.call), then = std::move(next.call)] {
            first();
            then();
        };
    }
    b.bind(std::move(next));
    switcher.languageInfos = {
        {Languages::EN, "English", eng::Sprite{"FlagEN", makeEnglishFlag(), {0.0f, 0.0f, 1.0f, 1.0f}}},
        {Languages::FA, kPersianName, eng::Sprite{"FlagFA", makePersianFlag(), {0.0f, 0.0f, 1.0f, 1.0f}}},
    };
    eng::GameObject& flag = makeChild(e, o, "Flag");
    place(flag, {{0.0f, 0.5f}, {12.0f, 0.0f}, {kFlagWidth, kFlagWidth * 2.0f / 3.0f}});
    auto& image = flag.addComponent<eng::Image>();
    image.preserveAspect = true;
    switcher.languageFlagPreview = &image;
    // The caption, moved right of the flag, shows the name: the language's font, starting at
    // the flag in a left-to-right language and at the far end in a right-to-left one.
    eng::Text& name = caption(b);
    auto& rect = *name.gameObject().getComponent<eng::RectTransform>();
    constexpr float kShift = kFlagWidth + 24.0f;
    rect.sizeDelta.x -= kShift + 12.0f;
    rect.anchoredPosition.x += kShift * 0.5f;
    name.alignment = eng::TextAnchor::MiddleLeft;
    auto& follow = name.gameObject().addComponent<LocalizedText>();
    follow.text = false;
    switcher.languageNamePreview = &name;
    return switcher;
}

LanguageSwitcher& placeLanguageButton(eng::Engine& e, eng::GameObject& parent, const Place& p) {
    return makeLanguageSwitcher(e, button(e, parent, "LanguageSwitcher", "", p, {}));
}

} // namespace Quarnel::Skyvane::Content
