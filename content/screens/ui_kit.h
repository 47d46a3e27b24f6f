#pragma once
// Building blocks for screens: widgets placed by anchor in canvas units (1280 x 720, y up).
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "game/ui/screen_table.h"

namespace eng {
class Canvas;
class Image;
class RectTransform;
class Text;
struct Sprite;
} // namespace eng

namespace Quarnel::Skyvane::Content {

// Where a widget sits: `anchor` is both the point in the parent and the widget's own pivot,
// so (1, 1) with offset (-20, -20) keeps it 20 units in from the top-right corner.
struct Place {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 offset{0.0f, 0.0f};
    eng::Vec2 size{100.0f, 40.0f};
};

// Anchors by name: a corner, an edge's middle or the centre of the parent.
namespace Anchor {
inline constexpr eng::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr eng::Vec2 kTop{0.5f, 1.0f};
inline constexpr eng::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr eng::Vec2 kLeft{0.0f, 0.5f};
inline constexpr eng::Vec2 kCentre{0.5f, 0.5f};
inline constexpr eng::Vec2 kRight{1.0f, 0.5f};
inline constexpr eng::Vec2 kBottom{0.5f, 0.0f};
} // namespace Anchor

using UI::Modality;
// A screen object with its own canvas, named, layered and made modal as its row says:
// `makeScreen(e, root, UI::screenRow("StartUI"))`.
eng::GameObject& makeScreen(eng::Engine& e, eng::GameObject& parent, const UI::ScreenRow& row);
eng::RectTransform& place(eng::GameObject& o, const Place& p);
// A full-screen tint behind a screen's widgets.
eng::Image& backdrop(eng::Engine& e, eng::GameObject& screen, const eng::Color& tint);
eng::Text& label(eng::Engine& e, eng::GameObject& parent, std::string name, std::string text, const Place& p,
                 int fontSize, eng::TextAnchor alignment, const eng::Color& color);
eng::Image& picture(eng::Engine& e, eng::GameObject& parent, std::string name, const eng::Sprite& sprite,
                    const Place& p);
// How a button looks: its face colour and caption size.
struct ButtonLook {
    eng::Color face{0.10f, 0.30f, 0.52f, 1.0f};
    int captionSize = 30;
};
inline constexpr ButtonLook kPrimaryButton{.face = {0.95f, 0.52f, 0.08f, 1.0f}, .captionSize = 44};
inline constexpr ButtonLook kQuietButton{.face = {0.16f, 0.19f, 0.28f, 1.0f}, .captionSize = 26};

// The smallest side of anything pressed, canvas units: a thumb's 44 CSS pixels in a browser and
// more than 48 pixels on a 720-pixel-wide phone, whatever the screen (the canvas scales with
// the geometric mean of its sides, so a unit is about 0.6 CSS pixels on any phone).
inline constexpr float kMinTouch = 76.0f;

// A raised key with a caption that runs `onClick` when pressed: a darker lip under the face and
// a shine over its upper half, so it reads as something to press. Bind it with ENG_HANDLER
// (engine/ui/button.h) so the trace names the handler. A side under kMinTouch grows to it.
eng::Button& button(eng::Engine& e, eng::GameObject& parent, std::string name, std::string caption,
                    const Place& p, eng::ClickHandler onClick, const ButtonLook& look = {});

// The widget grows in from nothing `delay` seconds after its screen is first shown, its centre
// staying put (so a tap finds it where the layout put it); with `pulse` it then breathes.
void growIn(eng::GameObject& widget, float delay, bool pulse = false);

// While `screen` is shown and on top, `key` (Escape: also the phone's back button) runs the
// handler.
void bindKey(eng::GameObject& screen, eng::Key key, eng::ClickHandler onPress);
// The caption text of a button made by button().
eng::Text& caption(eng::Button& b);
// Makes the text follow the language: its text from the sheet's `key`, the language's font,
// a font size per language, and left / right alignment flipped for right-to-left languages.
eng::Text& localize(eng::Text& t, std::string key);
// The same for a button's caption.
eng::Button& localize(eng::Button& b, std::string key);
// The plate behind a text drawn straight over the moving 3D scene: dark enough that white,
// gold and cyan texts keep a contrast of 4.5 : 1 over any scenery, white included.
inline constexpr eng::Color kTextPlate{0.01f, 0.02f, 0.05f, 0.76f};
// Gives the text that plate.
eng::Text& onScene(eng::Text& t);
// Mirrors the widget's place (and a grid's column order) in right-to-left languages.
eng::GameObject& mirrorInRtl(eng::GameObject& widget);
template <class W>
W& mirrorInRtl(W& widget) {
    mirrorInRtl(widget.gameObject());
    return widget;
}

} // namespace Quarnel::Skyvane::Content
