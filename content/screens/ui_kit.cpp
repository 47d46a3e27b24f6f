/*
 * Builds the widgets that every screen is assembled from: a canvas per screen, then labels,
 * pictures and buttons as child objects placed by one anchor rule. Builders return the new
 * component, and the decorators return what they were given, so calls nest, as in
 * localize(button(...), key). Several functions depend on the object tree that button() makes, so
 * its child names and nesting are shared knowledge here.
 */
#include "content/screens/ui_kit.h"

#include "content/palette.h"
#include "content/templates/object_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localization/localized_text.h"
#include "game/localization/mirror_in_rtl.h"
#include "game/ui/screen_key.h"
#include "game/ui/ui_animation.h"
#include "game/ui/ui_animation_loop.h"

namespace Quarnel::Skyvane::Content {

// Layer, modality and key focus come from the screen's row, so stacking is changed there. Offsets
// and sizes passed to the widget builders are in units of this reference resolution, so altering
// it shifts every layout.
eng::GameObject& makeScreen(eng::Engine& e, eng::GameObject& parent, const UI::ScreenRow& row) {
    eng::GameObject& o = makeChild(e, parent, row.name);
    auto& canvas = o.addComponent<eng::Canvas>();
    canvas.sortOrder = row.layer;
    canvas.modal = row.modality == Modality::Modal;
    canvas.keyboardFocus = !row.keysRide;
    canvas.referenceResolution = eng::Vec2(1280.0f, 720.0f);
    canvas.matchWidthOrHeight = 0.5f;
    return o;
}

// One point serves as both anchors and the pivot, so the offset runs from that point of the parent
// to the same point of the widget. With {1, 1}, offset {-16, -14} leaves the top right corner 16
// units in from the right and 14 down. Equal anchors also make sizeDelta the plain size.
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

// Takes the sprite's address, so pass one that outlives the widget, never a temporary.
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
                    const Place& p, eng::ClickHandler onClick, const ButtonLook& look) {
    eng::GameObject& o = makeChild(e, parent, std::move(name));
    Place touchable = p;
    // Raises each side to the touch minimum separately. The pivot is the anchor, so a button at
    // the top right grows down and to the left, possibly into a neighbour.
    touchable.size = glm::max(p.size, eng::Vec2(kMinTouch));
    place(o, touchable);
    // The button's own rectangle is the lip and outline; the face sits on it, raised.
    o.addComponent<eng::Image>().color = Palette::scaled(look.face, 0.42f);
    auto& b = o.addComponent<eng::Button>();
    b.bind(std::move(onClick));
    eng::GameObject& face = makeChild(e, o, "Face");
    auto& faceRect = face.addComponent<eng::RectTransform>();
    faceRect.stretch(3.0f);
    // Replaces the even inset just set, so it must follow stretch(): a 320 by 90 button gets a 314
    // by 78 face, with 3 units of outline at the sides and top and 9 below as the lip.
    faceRect.anchoredPosition = eng::Vec2(0.0f, 3.0f);
    faceRect.sizeDelta = eng::Vec2(-6.0f, -12.0f);
    face.addComponent<eng::Image>().color = look.face;
    eng::GameObject& shine = makeChild(e, face, "Shine");
    auto& shineRect = shine.addComponent<eng::RectTransform>();
    // Anchored to the upper half of the face with no size of its own, so the highlight follows any
    // button size.
    shineRect.anchorMin = eng::Vec2(0.0f, 0.5f);
    shineRect.anchorMax = eng::Vec2(1.0f, 1.0f);
    shineRect.pivot = eng::Vec2(0.5f, 1.0f);
    shineRect.anchoredPosition = eng::Vec2(0.0f, 0.0f);
    shineRect.sizeDelta = eng::Vec2(0.0f, 0.0f);
    shine.addComponent<eng::Image>().color = eng::Color{1.0f, 1.0f, 1.0f, 0.16f};
    eng::GameObject& text = makeChild(e, face, "Label");
    text.addComponent<eng::RectTransform>().stretch();
    auto& t = text.addComponent<eng::Text>(caption);
    t.fontSize = look.captionSize;
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.color = Palette::kWhite;
    return b;
}

// Works only on what button() built: the path must match its child names, and the result is
// dereferenced unchecked. A bare Button added to a picture, like the shop arrows, has no such
// child.
eng::Text& caption(eng::Button& b) {
    return *b.transform().find("Face/Label")->gameObject().getComponent<eng::Text>();
}

eng::Text& localize(eng::Text& t, std::string key) {
    auto& l = t.gameObject().addComponent<LocalizedText>();
    // One size for every language: the fonts match their scripts' letter heights themselves.
    l.textId = std::move(key);
    return t;
}

eng::Text& onScene(eng::Text& t) {
    t.backing = kTextPlate;
    return t;
}

eng::GameObject& mirrorInRtl(eng::GameObject& widget) {
    widget.addComponent<MirrorInRtl>();
    return widget;
}

eng::Button& localize(eng::Button& b, std::string key) {
    localize(caption(b), std::move(key));
    return b;
}

void growIn(eng::GameObject& widget, float delay, bool pulse) {
    // The pulse first: its start hook takes the full scale before the entrance sets it to none.
    if (pulse) widget.addComponent<UIAnimationLoop>();
    auto& grow = widget.addComponent<UIAnimation>();
    grow.AnimType = AnimationTypes::Grow;
    grow.Delay = delay;
    grow.AnimCurve = eng::AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

// Each call adds another ScreenKey, so one screen can bind several keys, as the lose screen does
// with Return and Escape.
void bindKey(eng::GameObject& screen, eng::Key key, eng::ClickHandler onPress) {
    auto& k = screen.addComponent<UI::ScreenKey>();
    k.key = key;
    k.onPress = std::move(onPress.call);
}

} // namespace Quarnel::Skyvane::Content
