#include "content/screens/ui_kit.h"

#include "content/palette.h"
#include "content/templates/object_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localization/localized_text.h"

namespace Quarnel::Skyvane::Content {

namespace {
constexpr eng::Color kButtonPanel{0.05f, 0.08f, 0.16f, 0.78f};
constexpr int kCaptionSize = 30;
// Persian letters sit smaller than Latin capitals at one pixel size.
constexpr float kPersianScale = 1.12f;
} // namespace

eng::GameObject& makeScreen(eng::Engine& e, eng::GameObject& parent, std::string name, int sortOrder) {
    eng::GameObject& o = makeChild(e, parent, std::move(name));
    auto& canvas = o.addComponent<eng::Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.referenceResolution = eng::Vec2(1280.0f, 720.0f);
    canvas.matchWidthOrHeight = 0.5f;
    return o;
}

eng::RectTransform& place(eng::GameObject& o, const Place& p) {
    auto& r = o.addComponent<eng::RectTransform>();
    r.anchorMin = p.anchor;
    r.anchorMax = p.anchor;
    r.pivot = p.anchor;
    r.anchoredPosition = p.offset;
    r.sizeDelta = p.size;
    return r;
}

eng::Image& backdrop(eng::Engine& e, eng::GameObject& screen, const eng::Color& tint) {
    eng::GameObject& o = makeChild(e, screen, "Backdrop");
    o.addComponent<eng::RectTransform>().stretch();
    auto& image = o.addComponent<eng::Image>();
    image.color = tint;
    return image;
}

eng::Text& label(eng::Engine& e, eng::GameObject& parent, std::string name, std::string text, const Place& p,
                 int fontSize, eng::TextAnchor alignment, const eng::Color& color) {
    eng::GameObject& o = makeChild(e, parent, std::move(name));
    place(o, p);
    auto& t = o.addComponent<eng::Text>(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    return t;
}

eng::Image& picture(eng::Engine& e, eng::GameObject& parent, std::string name, const eng::Sprite& sprite,
                    const Place& p) {
    eng::GameObject& o = makeChild(e, parent, std::move(name));
    place(o, p);
    auto& image = o.addComponent<eng::Image>();
    image.setSprite(&sprite);
    image.preserveAspect = true;
    return image;
}

eng::Button& button(eng::Engine& e, eng::GameObject& parent, std::string name, std::string caption,
                    const Place& p, eng::ClickHandler onClick) {
    eng::GameObject& o = makeChild(e, parent, std::move(name));
    place(o, p);
    o.addComponent<eng::Image>().color = kButtonPanel;
    auto& b = o.addComponent<eng::Button>();
    b.bind(std::move(onClick));
    eng::GameObject& text = makeChild(e, o, "Label");
    text.addComponent<eng::RectTransform>().stretch();
    auto& t = text.addComponent<eng::Text>(caption);
    t.fontSize = kCaptionSize;
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.color = Palette::kWhite;
    return b;
}

eng::Text& caption(eng::Button& b) {
    return *b.transform().find("Label")->gameObject().getComponent<eng::Text>();
}

eng::Text& localize(eng::Text& t, std::string key) {
    auto& l = t.gameObject().addComponent<LocalizedText>();
    l.textId = std::move(key);
    l.languageFontSizes = {
        {eng::Language::EN, t.fontSize},
        {eng::Language::FA, static_cast<int>(static_cast<float>(t.fontSize) * kPersianScale + 0.5f)},
    };
    return t;
}

eng::Button& localize(eng::Button& b, std::string key) {
    localize(caption(b), std::move(key));
    return b;
}

} // namespace Quarnel::Skyvane::Content
