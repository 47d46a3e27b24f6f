// "UIGallery": every widget and drawing helper of the screen toolkit on one screen, for
// screenshots and for trying the debug console. The root keeps a fixed height of 1400 units
// (CanvasSizeFix), so the same layout fits a landscape window and a portrait phone.
#include "content/content.h"
#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/screens/ui_kit.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/textures.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/canvas_size_fix.h"
#include "game/ui/gallery_control.h"
#include "game/ui/invisible_at_start.h"
#include "game/ui/progress_bar.h"
#include "game/ui/scroll_points.h"
#include "game/ui/ui_animation.h"
#include "game/ui/ui_animation_loop.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::TextAnchor;
using eng::Vec2;
using UI::GalleryControl;

// The alpha of 0.92, like the panel's 0.85 below, lets a little of what lies behind show through.
constexpr eng::Color kTile{0.10f, 0.16f, 0.30f, 0.92f};
constexpr eng::Color kPanel{0.04f, 0.06f, 0.12f, 0.85f};
constexpr int kCaption = 38;

// Gives the two big boxes their shared look. Callers pass the result on to `fit`, which may
// replace the placement made here.
eng::GameObject& panel(eng::Engine& e, eng::GameObject& parent, const char* name, const Place& p) {
    eng::GameObject& o = makeChild(e, parent, name);
    place(o, p);
    o.addComponent<eng::Image>().color = kPanel;
    return o;
}

// The four entrance motions and the pulse, each on a tile with its name.
// The gallery's canvas is 1400 units tall and as wide as the screen's aspect makes it: a wide
// screen shows the panels side by side with the helpers, a tall one stacks them, narrowed.
struct GalleryShape {
    // True only when the screen is strictly taller than wide, so a square window gets the
    // landscape layout. It stays false when there is no input module to ask.
    bool portrait = false;
    float panelScale = 1.0f;
};
// Narrows a 900-unit panel to 612 units, which fits the 1400-unit canvas when the screen's width
// is at least about 0.44 of its height.
constexpr float kPortraitPanelScale = 0.68f;

// Replaces the landscape placement in portrait and does nothing otherwise, so it has to run after
// the panel was placed, on an object that already has a RectTransform. `top` is the distance from
// the canvas's upper edge to the panel's, in canvas units.
void fit(eng::GameObject& panelObject, const GalleryShape& g, float top) {
    if (!g.portrait) return;
    auto& r = *panelObject.getComponent<eng::RectTransform>();
    // The pivot lies on the top edge, so the scaling below pulls in the bottom and sides while the
    // top stays put. With a centred pivot the callers' stacking sums would no longer hold.
    r.anchorMin = r.anchorMax = r.pivot = Vec2(0.5f, 1.0f);
    r.anchoredPosition = Vec2(0.0f, -top);
    panelObject.transform().setLocalScale(eng::Vec3(g.panelScale, g.panelScale, 1.0f));
}

void motionTiles(eng::Engine& e, eng::GameObject& screen, const GalleryShape& g) {
    eng::GameObject& area = panel(e, screen, "Motion", {{0.0f, 1.0f}, {40.0f, -230.0f}, {900.0f, 520.0f}});
    // In portrait the buttons start 150 units down and are 110 tall, ending at 260; a top of 290
    // leaves a gap of 30.
    fit(area, g, 290.0f);
    label(e, area, "Caption", "UIAnimation / UIAnimationLoop", {{0.5f, 1.0f}, {0.0f, -10.0f}, {880.0f, 60.0f}}, kCaption,
          TextAnchor::MiddleCenter, Palette::kRailGlow);
    struct Tile {
        const char* name;
        AnimationTypes type;
        float delay;
        bool pulse;
    };
    // Delays rise in steps of 0.3, so the motions start one after another. The loop below counts
    // to 4 by hand and has to change with the number of rows.
    constexpr Tile tiles[] = {
        {"SlideIn", AnimationTypes::SlideIn, 0.2f, false},
        {"Grow", AnimationTypes::Grow, 0.5f, false},
        {"Spin", AnimationTypes::Spin, 0.8f, false},
        // A pulse captures the scale its start hook finds, so it rides on a slide, not a grow.
        {"Pulse", AnimationTypes::SlideIn, 1.1f, true},
    };
    for (int i = 0; i < 4; ++i) {
        const Tile& t = tiles[i];
        // Tiles 190 wide every 210 units leave gaps of 20: x runs 40, 250, 460, 670, and the last
        // tile ends at 860, the same 40 units from the panel's edge as the first.
        const float x = 40.0f + 210.0f * static_cast<float>(i);
        eng::GameObject& o = makeChild(e, area, t.name);
        place(o, {{0.0f, 0.0f}, {x, 60.0f}, {190.0f, 330.0f}});
        o.addComponent<eng::Image>().color = kTile;
        auto& a = o.addComponent<UIAnimation>();
        a.AnimType = t.type;
        a.Delay = t.delay;
        // Climbs from 0 to 1.08 at three quarters of the curve, then falls back to 1, so a motion
        // can overshoot a little and still rest on its exact end value.
        a.AnimCurve = eng::AnimationCurve{{0.0f, 0.0f, 0.0f, 2.2f}, {0.75f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
        if (t.pulse) o.addComponent<UIAnimationLoop>().Speed = 1.5f;
        eng::GameObject& text = makeChild(e, o, "Label");
        text.addComponent<eng::RectTransform>().stretch(8.0f);
        auto& caption = text.addComponent<eng::Text>(t.name);
        caption.fontSize = kCaption;
        caption.alignment = TextAnchor::MiddleCenter;
        caption.color = Palette::kWhite;
    }
    // Hidden from the start: only its caption shows.
    eng::GameObject& hidden = makeChild(e, area, "Hidden");
    place(hidden, {{1.0f, 0.0f}, {-20.0f, 10.0f}, {40.0f, 40.0f}});
    hidden.addComponent<eng::Image>().color = Palette::kBarrierRed;
    hidden.addComponent<InvisibleAtStart>();
    label(e, area, "HiddenCaption", "InvisibleAtStart hides a red box here", {{1.0f, 0.0f}, {-70.0f, 10.0f}, {700.0f, 40.0f}},
          28, TextAnchor::MiddleRight, Palette::kSteel);
}

// Raw images of the stock textures, placed by a grid.
eng::GameObject& imageGrid(eng::Engine& e, eng::GameObject& screen, const Library& lib, const GalleryShape& g) {
    eng::GameObject& area = panel(e, screen, "Images", {{0.0f, 0.0f}, {40.0f, 40.0f}, {900.0f, 600.0f}});
    // Stacks this panel under the motion panel: at scale 0.68 the top is 290 + 353.6 + 24 = 667.6
    // units down. The 290 and 520 repeat that panel's top and height, so a change in motionTiles
    // has to be made here too.
    fit(area, g, 290.0f + 520.0f * g.panelScale + 24.0f);
    label(e, area, "Caption", "RawImage in a GridLayout", {{0.5f, 1.0f}, {0.0f, -10.0f}, {880.0f, 60.0f}}, kCaption,
          TextAnchor::MiddleCenter, Palette::kRailGlow);
    eng::GameObject& grid = makeChild(e, area, "Grid");
    place(grid, {{0.5f, 0.0f}, {0.0f, 20.0f}, {860.0f, 500.0f}});
    auto& layout = grid.addComponent<eng::GridLayout>();
    // Four cells of 200 and three gaps of 20 fill the grid's 860 units exactly. The eight textures
    // make two rows, 420 of the 500 units high; a third row would need 640.
    layout.cellSize = {200.0f, 200.0f};
    layout.spacing = {20.0f, 20.0f};
    layout.columns = 4;
    layout.childAlignment = {0.5f, 0.5f};
    const eng::TexturePtr textures[] = {
        eng::makeChecker(64, 64, 8, Palette::kWhite, Palette::kDarkSteel),
        eng::makeStripes(64, 64, 6, 0.4f, Palette::kNeonPink, Palette::kNight),
        eng::makeGradient(8, 64, Palette::kNight, Palette::kRailGlow),
        eng::makeRadialGlow(64, Palette::kWarningAmber, eng::Color{0, 0, 0, 0}),
        lib.looks.coinIcon,
        lib.looks.stages[0].skyline,
        lib.looks.stages[0].roadLanes,
        lib.looks.switchIdleFace,
    };
    eng::GameObject* coin = nullptr;
    for (const eng::TexturePtr& t : textures) {
        eng::GameObject& cell = makeChild(e, grid, "Cell");
        cell.addComponent<eng::RectTransform>(); // the grid places it
        cell.addComponent<eng::RawImage>().texture = t;
        if (t == lib.looks.coinIcon) coin = &cell;
    }
    // The caller takes the result's RectTransform as the burst's place, so the grid stands in if
    // no cell holds the coin.
    return coin ? *coin : grid;
}

void buttons(eng::Engine& e, eng::GameObject& screen, GalleryControl& control, const GalleryShape& g) {
    // A thumb's height on a landscape phone, where the 1400 units span only some 390 CSS pixels.
    const Vec2 size = g.portrait ? Vec2(196.0f, 110.0f) : Vec2(300.0f, 160.0f);
    // In portrait the left edges are 16, 224 and 432, with 12 units between buttons. In landscape
    // the offsets count from the right edge, -700, -370 and -40, with 30 between.
    auto at = [&](int i) -> Place {
        if (g.portrait) return {{0.0f, 1.0f}, {16.0f + 208.0f * static_cast<float>(i), -150.0f}, size};
        return {{1.0f, 1.0f}, {-700.0f + 330.0f * static_cast<float>(i), -40.0f}, size};
    };
    // The handlers are bound while the control's widget pointers are still unset;
    // buildGalleryScene fills them in before it returns.
    button(e, screen, "BtnFill", "FILL", at(0), ENG_HANDLER(control, GalleryControl, BtnFill));
    button(e, screen, "BtnNextDot", "NEXT DOT", at(1), ENG_HANDLER(control, GalleryControl, BtnNextDot));
    button(e, screen, "BtnBurst", "BURST", at(2), ENG_HANDLER(control, GalleryControl, BtnBurst));
}

} // namespace

void buildGalleryScene(const SceneContext& s) {
    eng::Engine& e = s.engine;
    eng::GameObject& cameraObject = e.createObject("MainCamera");
    setUpCamera(cameraObject.addComponent<eng::Camera>());

    eng::GameObject& root = e.createObject("UI");
    eng::GameObject& screen = makeScreen(e, root, UI::screenRow("UIGallery"));
    screen.addComponent<eng::RectTransform>();
    screen.addComponent<CanvasSizeFix>();
    backdrop(e, screen, eng::Color{0.02f, 0.03f, 0.07f, 1.0f});
    GalleryShape shape;
    if (const eng::Input* in = e.findModule<eng::Input>()) shape.portrait = in->screenHeight() > in->screenWidth();
    shape.panelScale = shape.portrait ? kPortraitPanelScale : 1.0f;
    label(e, screen, "Title", "UI GALLERY", {{0.0f, 1.0f}, {40.0f, -30.0f}, {shape.portrait ? 560.0f : 900.0f, 110.0f}},
          shape.portrait ? 72 : 90, TextAnchor::MiddleLeft, Palette::kWhite);
    auto& control = screen.addComponent<GalleryControl>();
    control.m_Portrait = shape.portrait;
    motionTiles(e, screen, shape);
    eng::GameObject& coin = imageGrid(e, screen, s.lib, shape);
    buttons(e, screen, control, shape);

    // Bar and dots place themselves in screen fractions, below the helpers' labels.
    eng::GameObject& bar = e.createObject("ProgressBar");
    bar.transform().setPosition(shape.portrait ? eng::Vec3(0.5f, 0.925f, 0.0f) : eng::Vec3(0.75f, 0.82f, 0.0f));
    bar.transform().setLocalScale(shape.portrait ? eng::Vec3(0.8f, 0.022f, 1.0f) : eng::Vec3(0.36f, 0.045f, 1.0f));
    auto& progress = bar.addComponent<ProgressBar>();
    progress.BarBack1 = eng::makeSolidTexture(eng::Color{0.12f, 0.13f, 0.18f, 1.0f});
    progress.Bar1 = eng::makeGradient(4, 4, Palette::kWhite, Palette::kWhite);
    progress.StartColor = Palette::kLiftGreen;
    progress.EndColor = Palette::kBarrierRed;
    progress.Amount = 0.3f;
    eng::GameObject& dots = e.createObject("ScrollPoints");
    dots.transform().setPosition(shape.portrait ? eng::Vec3(0.5f, 0.965f, 0.0f) : eng::Vec3(0.75f, 0.92f, 0.0f));
    dots.transform().setLocalScale(shape.portrait ? eng::Vec3(0.04f, 0.018f, 1.0f) : eng::Vec3(0.018f, 0.032f, 1.0f));
    auto& points = dots.addComponent<ScrollPoints>();
    points.NormalPointImage = s.lib.looks.art.bulletOff.texture;
    points.SelectedPointImage = s.lib.looks.art.bulletOn.texture;
    points.Space = 0.04f;
    points.Count = 5;

    // Last on the screen, so the sparks fly over every panel.
    eng::GameObject& fx = makeChild(e, screen, "Burst");
    fx.addComponent<eng::RectTransform>().stretch();
    auto& burst = fx.addComponent<eng::ParticleBurst>();
    burst.color = Palette::kWindowWarm;
    // The rim is white with no alpha rather than black, so the glow fades out without darkening
    // and takes its tint from `color`.
    burst.texture = eng::makeRadialGlow(32, Palette::kWhite, eng::Color{1, 1, 1, 0}, 1.2f);
    // Room for two overlapping bursts of 40, which need 80; a third at the same time would need
    // 120.
    burst.setMaxParticles(96);
    burst.count = 40;
    burst.size = {26.0f, 44.0f};

    // Wired last, once the widgets exist. The control holds plain pointers to components that
    // belong to their own objects, so those objects have to stay as long as the buttons can be
    // pressed.
    control.m_Bar = &progress;
    control.m_Dots = &points;
    control.m_Burst = &burst;
    control.m_BurstAt = coin.getComponent<eng::RectTransform>();
    control.m_RowTexture = s.lib.looks.coinIcon;
}

} // namespace Quarnel::Skyvane::Content
