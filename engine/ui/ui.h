#pragma once
// The user-interface module: canvases of widgets and the immediate-mode pass, drawn through
// Dear ImGui's draw lists.
//
//   frameBegin  touches from eng::Input press and release buttons (handlers run here), except
//               touches that begin on a Dear ImGui window; one that begins on a pressable button
//               is claimed (Touch::claimed) so steering ignores it; Backquote or a three-finger
//               tap toggles the debug console. Then the keyboard's path: Tab (Shift+Tab back)
//               and the arrows move a focus over the focusable buttons in draw order, Return or
//               Space presses the focused one; keys it acts on are taken from the frame
//               (Input::takeKeyDown). Escape stays the screens' back key. Presses and focus
//               asked for from outside (a page's accessible mirror) are applied here too
//   guiBegin    while an ImGui window is up (the console): feeds ImGui the touches (the first
//               one is its mouse), wheel, keys and typed text, and starts ImGui's frame; other
//               frames only set up its background draw list. The immediate-mode pass opens
//               (eng::gui::*)
//   guiEnd      lays out every active canvas, draws its widgets, then the immediate-mode
//               drawings by depth, into ImGui's background draw list; then the debug console
//               and any other ImGui window over them; ends the ImGui frame (or, without one,
//               makes the draw data from the background list)
//
// It never touches a GPU: drawData() is what a platform renders after the 3D view, with
// texture ids that are `const eng::Texture*` (the font atlas is fontAtlasTexture()). Without
// a platform the draw lists are still built, and drawnTexts() tells tests what was written.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/module.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/debug_console.h"
#include "engine/ui/rect.h"

struct ImGuiContext;
struct ImDrawData;
struct ImDrawList;

namespace eng {

class Button;
class Canvas;
class Engine;
class Font;
class GameObject;
class Input;
class Texture;

// One text drawn in the last finished frame.
struct DrawnText {
    std::string text;
    Rect rect;              // the box it was placed in, pixels
    Rect ink;               // the glyphs' own bounds as drawn, pixels (empty with no glyph)
    float baseline = 0.0f;  // y of the first line's baseline, pixels
    int order = 0;          // buttons and modal covers laid out before it (ButtonRect::order)
    float pixelSize = 0.0f;
    Color color;
    bool immediate = false; // from eng::gui::label rather than a Text widget
    const GameObject* object = nullptr; // the widget's object; null for labels
};

class UI : public Module {
public:
    UI();
    ~UI() override;
    UI(const UI&) = delete;
    UI& operator=(const UI&) = delete;

    // Screen size in pixels; read from eng::Input each frame when the engine has one.
    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // ---- Results of the last finished frame ----------------------------------------------
    ImDrawData* drawData() const;
    std::size_t drawnTextCount() const { return textCount_; }
    // The texts of the last frame in draw order (only the first drawnTextCount() are live).
    std::span<const DrawnText> drawnTexts() const { return {texts_.data(), textCount_}; }
    // The first text of the last frame that contains `fragment`, or null.
    const DrawnText* findText(std::string_view fragment) const;
    // Widgets (images and texts) drawn in the last frame.
    int widgetsDrawn() const { return widgetsDrawn_; }
    // Buttons laid out in the last frame under interactable groups, in draw order (the last on
    // top), with their screen rectangles; a touch presses one that is interactable and enabled.
    struct ButtonRect {
        Ref<Button> button;
        Rect rect;
        int order = 0; // place in the frame's draw order, shared with the modal covers
        bool keyboard = true; // its canvas takes the keyboard's focus (Canvas::keyboardFocus)
    };
    std::span<const ButtonRect> laidOutButtons() const { return lastButtons_; }
    // What modal canvases drew in the last frame: a touch inside one presses no button drawn
    // before it.
    struct Cover {
        Rect rect;
        int order = 0;
    };
    std::span<const Cover> modalCovers() const { return lastCovers_; }
    // A touch can reach the button somewhere: no modal cover or button drawn after it spans
    // all of its rectangle.
    bool reachable(const ButtonRect& b) const;
    // The button a touch at `p` (pixels) lands on, or null when a modal cover or nothing is there.
    const ButtonRect* buttonAt(Vec2 p) const;
    // A button a finger can press now: interactable, enabled and reachable (what traces list).
    bool pressable(const ButtonRect& b) const;
    // Where a finger taps the pressable button of the last frame bound to `handler`
    // ("Class.Method"; "Class.Method:N" for the N-th of several, from 1, in draw order): the
    // centre of its drawn rectangle, or null with the reason in `why` (what is shown instead,
    // or that something covers that centre).
    std::optional<Vec2> tapPoint(std::string_view handler, std::string* why = nullptr) const;

    // The buttons the keyboard moves through, in draw order: shown, pressable, reachable and on
    // a canvas that takes the keyboard's focus. What a screen reader's mirror lists.
    std::vector<const ButtonRect*> focusableButtons() const;
    // The button that has the keyboard's focus (drawn with a ring), or null.
    const Button* focusedButton() const { return focus_.get(); }
    // Asked between frames, done at the next frameBegin, by the button's object id; an id no
    // longer shown is ignored. A press runs the handler as a tap would.
    void requestFocus(std::uint64_t buttonId) { focusRequest_ = buttonId; }
    void requestPress(std::uint64_t buttonId) { pressRequest_ = buttonId; }

    // The debug console (hidden until toggled).
    DebugConsole& console() { return console_; }
    // A point (pixels) on a Dear ImGui window of the last frame: touches there are ImGui's.
    bool overImGuiWindow(Vec2 p) const;

    // ---- Module stages --------------------------------------------------------------------
    void frameBegin(Engine& engine) override;
    void guiBegin(Engine& engine) override;
    void guiEnd(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;

    // ---- For widgets and the immediate-mode helpers ----------------------------------------
    void add(Canvas& c);
    void remove(Canvas& c);
    // Lays out every active canvas now (guiEnd does it every frame).
    void layout(Engine& engine);
    // Draw primitives, pixels; they go to the current draw list in call order.
    void drawText(const Font* font, float pixelSize, const Rect& rect, TextAnchor alignment, const Color& c,
                  std::string_view text, float wrapWidth, bool immediate, const GameObject* object);
    void drawTexture(const Texture* texture, const Rect& rect, const Rect& uv, const Color& c);
    void drawFill(const Rect& rect, const Color& c);
    // The UI whose immediate-mode pass is open, or null.
    static UI* current();
    // This module's ImGui context (a platform renders with it current).
    ImGuiContext* imguiContext() const;

    struct GuiState;
    GuiState& gui() { return *gui_; }

private:
    struct Press {
        int finger = 0;
        Ref<Button> button;
    };
    // A parent's frame while laying out: where its local origin is on the canvas and how its
    // units scale, its own rectangle in those units, and what it passes down.
    struct Node {
        Vec2 origin{0.0f};
        Vec2 scale{1.0f};
        Vec2 lower{0.0f};
        Vec2 size{0.0f};
        float alpha = 1.0f;
        bool interactable = true;
        bool modal = false;    // under a modal canvas: what it draws covers the buttons below
        bool inButton = false; // a button's own face and caption cover nothing
        bool keyboard = true;
    };
    void collectFocusable(std::vector<const ButtonRect*>& out) const;
    void followKeys(Input& in);
    void applyRequests();
    void drawFocusRing();
    void layoutAndDraw(Engine& engine, bool drawing);
    void visit(GameObject& o, const Node& parent, float scaleFactor, bool isRoot, bool drawing, std::uint64_t frame);
    void updateScreenSize(Engine& engine);
    void feedImGui(const Engine& engine);
    void collectImGuiWindows();
    void flushImmediate();
    void publishBackgroundList();
    DrawnText& nextText();

    ImGuiContext* context_ = nullptr;
    ImDrawList* list_ = nullptr; // background list of the open frame
    bool frameOpen_ = false;
    bool toolkitFrame_ = false;   // this frame runs Dear ImGui's own frame
    bool toolkitStarted_ = false; // its first frame ran, so its draw-list shared data is set up
    // The last frame's draw data when it ran without Dear ImGui's frame (null when it ran with).
    struct OwnDrawData;
    std::unique_ptr<OwnDrawData> ownDrawData_;
    int width_ = 1280;
    int height_ = 720;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> drawOrder_;
    std::vector<ButtonRect> buttons_;      // laid out this frame, in draw order
    std::vector<ButtonRect> lastButtons_;  // of the last finished frame
    std::vector<Cover> covers_;            // drawn by modal canvases this frame
    std::vector<Cover> lastCovers_;
    int order_ = 0; // counts buttons and covers in draw order
    std::vector<Press> pressed_;
    std::vector<std::pair<const char*, const char*>> lines_;
    std::vector<DrawnText> texts_;
    bool emptyFrameDrawn_ = false; // the last frame had nothing to draw and cleared the draw data
    std::size_t textCount_ = 0;
    int widgetsDrawn_ = 0;
    std::unique_ptr<GuiState> gui_;
    DebugConsole console_;
    std::vector<Rect> imguiWindows_; // on screen in the last frame
    bool mouseWasDown_ = false;
    bool threeFingers_ = false; // three or more touches are down
    Ref<Button> focus_;
    std::vector<const ButtonRect*> focusable_; // kept, so a frame allocates nothing
    bool keyboardMode_ = false; // the keyboard moved last: a new screen's first button takes the focus
    std::uint64_t focusRequest_ = 0;
    std::uint64_t pressRequest_ = 0;
};

} // namespace eng
