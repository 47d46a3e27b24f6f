#include "engine/ui/ui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/font_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/gui_state.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// Set only between guiBegin and guiEnd, so UI::current() is null outside the immediate-mode pass.
UI* g_current = nullptr;

// Red goes in the lowest byte and alpha in the highest, Dear ImGui's default colour order.
ImU32 toImColor(const Color& c) {
    auto b = [](float v) { return static_cast<ImU32>(toByte(v)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// The search starts at the parent, so a canvas does not find itself. A disabled canvas above does
// not count, which leaves the inner one to act as a root.
bool hasCanvasAncestor(const GameObject& o) {
    for (Transform* p = o.transform().parent(); p; p = p->parent()) {
        auto* c = static_cast<const Canvas*>(p->gameObject().firstOfKind(kKindCanvas));
        if (c && c->enabled()) return true;
    }
    return false;
}

// Horizontal and vertical placement of an anchor: 0 start, 0.5 centre, 1 end.
float anchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// Both rely on the enum listing three columns per row: value 5 gives column 2, so 1 across, and
// row 1, so 0.5 down.
float anchorY(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Arabic letters and their presentation forms: U+0600-06FF (lead bytes D8-DB) and U+FB50-FEFF
// (EF AD .. EF BB).
bool hasArabic(const char* b, const char* e) {
    for (const char* p = b; p < e; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0xD8 && c <= 0xDB) return true;
        if (c == 0xEF && p + 1 < e) {
            const auto n = static_cast<unsigned char>(p[1]);
            if (n >= 0xAD && n <= 0xBB) return true;
        }
    }
    return false;
}

// Arabic script hangs lower than Latin capitals (long descenders, a low body), so its lines sit
// this share of the size higher, which centres them as Latin text is and keeps the descenders
// inside the line; and lines of it stand further apart.
constexpr float kArabicLift = 0.09f;
constexpr float kArabicLineHeight = 1.12f;

} // namespace

// ImDrawData wants a pointer to an array of lists; `list` is that array of one, kept beside the
// data so its address lasts as long.
struct UI::OwnDrawData {
    ImDrawData data;
    ImDrawList* list = nullptr;
};

UI::UI() : gui_(std::make_unique<GuiState>()) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(&FontLibrary::get().atlas);
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no files written behind the game's back
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    // ImGui reads eng::Key values as its key indices.
    const std::pair<ImGuiKey_, Key> keys[] = {
        {ImGuiKey_LeftArrow, Key::LeftArrow}, {ImGuiKey_RightArrow, Key::RightArrow}, {ImGuiKey_UpArrow, Key::UpArrow},
        {ImGuiKey_DownArrow, Key::DownArrow}, {ImGuiKey_Backspace, Key::Backspace},   {ImGuiKey_Space, Key::Space},
        {ImGuiKey_Enter, Key::Return},        {ImGuiKey_Escape, Key::Escape},         {ImGuiKey_A, Key::A},
        {ImGuiKey_C, Key::C},                 {ImGuiKey_V, Key::V},                   {ImGuiKey_X, Key::X},
        {ImGuiKey_Y, Key::Y},                 {ImGuiKey_Z, Key::Z},
    };
    for (const auto& [imguiKey, key] : keys) io.KeyMap[imguiKey] = static_cast<int>(key);
    imguiWindows_.reserve(8);
    // Room for every screen of a scene shown at once, so a screen that first opens late in a run
    // (a pause, a result) lays out without growing them.
    for (auto* list : {&canvases_, &drawOrder_}) list->reserve(64);
    for (auto* list : {&buttons_, &lastButtons_}) list->reserve(256);
    for (auto* list : {&covers_, &lastCovers_}) list->reserve(32);
    pressed_.reserve(32);
    lines_.reserve(64);
    texts_.reserve(512);
    ImGui::SetCurrentContext(previous ? previous : context_);
}

UI::~UI() {
    if (g_current == this) g_current = nullptr;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(context_);
    // If this context was the current one, there is nothing left to restore.
    if (previous != context_) ImGui::SetCurrentContext(previous);
}

UI* UI::current() { return g_current; }

ImGuiContext* UI::imguiContext() const { return context_; }

void UI::setScreenSize(int width, int height) {
    // At least one pixel each way, so the scale computed in layoutAndDraw cannot become zero from
    // an empty screen and then be divided by.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// The input module's size wins over the renderer's; with neither module the last size stands.
void UI::updateScreenSize(Engine& engine) {
    if (const Input* in = engine.findModule<Input>()) {
        setScreenSize(in->screenWidth(), in->screenHeight());
    } else if (const Render* r = engine.findModule<Render>()) {
        setScreenSize(r->width(), r->height());
    }
}

ImDrawData* UI::drawData() const {
    // guiEnd drops this after a frame Dear ImGui rendered itself, so its presence tells which data
    // is the latest.
    if (ownDrawData_) return &ownDrawData_->data;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImDrawData* d = ImGui::GetDrawData();
    ImGui::SetCurrentContext(previous);
    return d;
}

const DrawnText* UI::findText(std::string_view fragment) const {
    // Finds the first match in recorded order. The record is overwritten by later frames, so the
    // pointer should not be kept.
    for (const DrawnText& t : drawnTexts()) {
        if (t.text.find(fragment) != std::string::npos) return &t;
    }
    return nullptr;
}

void UI::add(Canvas& c) {
    // A second add is ignored; a duplicate would be laid out and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UI::remove(Canvas& c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
    // The order holds bare pointers from the last layout, so none may remain to a removed canvas.
    drawOrder_.clear();
}

void UI::sceneUnloading(Engine&) {
    lastButtons_.clear();
    buttons_.clear();
    lastCovers_.clear();
    covers_.clear();
    pressed_.clear();
}

// ---- Touches and buttons --------------------------------------------------------------------

namespace {

bool spans(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() && outer.yMax() >= inner.yMax();
}

} // namespace

bool UI::reachable(const ButtonRect& b) const {
    for (const Cover& c : lastCovers_) {
        if (c.order > b.order && spans(c.rect, b.rect)) return false;
    }
    for (const ButtonRect& other : lastButtons_) {
        if (other.order > b.order && spans(other.rect, b.rect)) return false;
    }
    return true;
}

const UI::ButtonRect* UI::buttonAt(Vec2 p) const {
    const ButtonRect* top = nullptr;
    for (auto it = lastButtons_.rbegin(); it != lastButtons_.rend(); ++it) {
        if (it->rect.contains(p)) {
            top = &*it;
            break;
        }
    }
    for (auto it = lastCovers_.rbegin(); it != lastCovers_.rend(); ++it) {
        if (it->rect.contains(p)) {
            if (!top || it->order > top->order) return nullptr;
            break;
        }
    }
    return top;
}

bool UI::pressable(const ButtonRect& b) const {
    const Button* button = b.button.get();
    return button && button->interactable && button->isActiveAndEnabled() && reachable(b);
}

std::optional<Vec2> UI::tapPoint(std::string_view handler, std::string* why) const {
    std::string_view name = handler;
    int nth = 1;
    if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos) {
        int n = 0;
        const std::string_view digits = name.substr(colon + 1);
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (r.ec == std::errc{} && r.ptr == digits.data() + digits.size() && n >= 1) {
            nth = n;
            name = name.substr(0, colon);
        }
    }
    std::string shown;
    int seen = 0;
    for (const ButtonRect& b : lastButtons_) {
        if (!pressable(b)) continue;
        const std::string& h = b.button->handlerName();
        if (h != name || ++seen < nth) {
            shown += (shown.empty() ? "" : ", ") + (h.empty() ? std::string("(no handler)") : h);
            continue;
        }
        const Vec2 centre(b.rect.x + b.rect.width * 0.5f, b.rect.y + b.rect.height * 0.5f);
        if (buttonAt(centre) != &b) {
            if (why) *why = "its centre is covered";
            return std::nullopt;
        }
        return centre;
    }
    if (why) *why = "no such button is shown (shown: " + (shown.empty() ? std::string("none") : shown) + ")";
    return std::nullopt;
}

bool UI::overImGuiWindow(Vec2 p) const {
    for (const Rect& r : imguiWindows_) {
        if (r.contains(p)) return true;
    }
    return false;
}

void UI::frameBegin(Engine& engine) {
    updateScreenSize(engine);
    Input* in = engine.findModule<Input>();
    if (!in) return;
    int down = 0;
    bool began = false;
    for (const Touch& t : in->touches()) {
        down += t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled ? 0 : 1;
        began = began || t.phase == TouchPhase::Began;
    }
    if (in->getKeyDown(Key::Backquote) || (down >= 3 && began && !threeFingers_)) console_.toggle();
    threeFingers_ = down >= 3;
    for (const Touch& t : in->touches()) {
        if (t.phase == TouchPhase::Began) {
            if (overImGuiWindow(t.position)) continue; // the debug window's, not the screen's
            // The top button takes the touch, pressable or not; a modal cover over it, none.
            // A pressable one keeps it from steering, even held by another finger already.
            if (const ButtonRect* hit = buttonAt(t.position)) {
                Button* b = hit->button.get();
                if (b && b->interactable && b->isActiveAndEnabled()) {
                    in->claimTouch(t.fingerId);
                    if (b->pressedBy_ < 0) {
                        b->pressedBy_ = t.fingerId;
                        pressed_.push_back({t.fingerId, Ref<Button>(b)});
                    }
                }
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            for (std::size_t i = 0; i < pressed_.size();) {
                if (pressed_[i].finger != t.fingerId) {
                    ++i;
                    continue;
                }
                Button* b = pressed_[i].button.get();
                pressed_.erase(pressed_.begin() + static_cast<std::ptrdiff_t>(i));
                if (!b) continue;
                b->pressedBy_ = -1;
                if (t.phase != TouchPhase::Ended || !b->interactable || !b->isActiveAndEnabled()) continue;
                const ButtonRect* hit = buttonAt(t.position);
                if (hit && hit->button.get() == b) b->click();
            }
        }
    }
}

// ---- The immediate-mode pass ------------------------------------------------------------------

void UI::guiBegin(Engine& engine) {
    // With nothing to draw, one empty frame clears the draw data; later ones skip the toolkit.
    const bool nothing = canvases_.empty() && !engine.hasGuiHooks() && !console_.visible() && imguiWindows_.empty();
    // frameOpen_ stays false on this path, so guiEnd returns at once and the empty draw data
    // already published remains valid.
    if (nothing && emptyFrameDrawn_) {
        textCount_ = 0;
        widgetsDrawn_ = 0;
        return;
    }
    emptyFrameDrawn_ = nothing;
    updateScreenSize(engine);
    // Baking comes before NewFrame, which needs a built atlas and locks it for the frame.
    FontLibrary::get().bake();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    // Dear ImGui's own frame is needed only for its windows (the console, and one more frame as
    // it closes): screens and the immediate-mode pass draw into its background list alone,
    // which is set up here as its frame would, from the shared data its first frame made.
    toolkitFrame_ = console_.visible() || !imguiWindows_.empty() || !toolkitStarted_;
    if (toolkitFrame_) {
        const float dt = engine.time().deltaTime;
        // Dear ImGui requires a positive step, while a paused game may report zero.
        io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
        feedImGui(engine);
        ImGui::NewFrame();
        toolkitStarted_ = true;
        list_ = ImGui::GetBackgroundDrawList();
    } else {
        ImGui::SetCurrentFont(ImGui::GetDefaultFont()); // the atlas may have been baked again
        GImGui->DrawListSharedData.ClipRectFullscreen = ImVec4(0.0f, 0.0f, io.DisplaySize.x, io.DisplaySize.y);
        list_ = ImGui::GetBackgroundDrawList();
        // Without NewFrame the toolkit's frame count stands still, so the list must be emptied by
        // hand or it would keep the previous drawings. Texture and clip rectangle follow, because
        // primitives need both set.
        list_->_ResetForNewFrame();
        list_->PushTextureID(io.Fonts->TexID);
        list_->PushClipRect(ImVec2(0.0f, 0.0f), io.DisplaySize, false);
    }
    frameOpen_ = true;
    textCount_ = 0;
    widgetsDrawn_ = 0;
    gui_->reset();
    g_current = this;
}

void UI::guiEnd(Engine& engine) {
    if (!frameOpen_) return;
    g_current = nullptr;
    ImGui::SetCurrentContext(context_);
    // Widgets go into the list first, so immediate-mode drawings cover them.
    layoutAndDraw(engine, true);
    flushImmediate();
    if (toolkitFrame_) {
        console_.draw();
        ImGui::Render();
        // These rectangles shield the screen from touches in the next frameBegin; while there are
        // some, the next frame also runs the toolkit.
        collectImGuiWindows();
        ownDrawData_.reset();
    } else {
        // Shown from the next frame on, when the toolkit runs for it.
        if (!console_.visible()) console_.draw();
        publishBackgroundList();
        imguiWindows_.clear();
    }
    list_ = nullptr;
    frameOpen_ = false;
}

void UI::publishBackgroundList() {
    // What ImGui::Render would give for a frame with no windows: the background list alone,
    // left out when empty.
    if (!ownDrawData_) ownDrawData_ = std::make_unique<OwnDrawData>();
    OwnDrawData& own = *ownDrawData_;
    ImDrawData& d = own.data;
    // Drops a trailing command with no indices, so a command count of zero really means nothing
    // was drawn.
    list_->_PopUnusedDrawCmd();
    own.list = list_;
    const bool empty = list_->CmdBuffer.Size == 0;
    const ImGuiIO& io = ImGui::GetIO();
    d.Valid = true;
    d.CmdLists = empty ? nullptr : &own.list;
    d.CmdListsCount = empty ? 0 : 1;
    d.TotalVtxCount = empty ? 0 : list_->VtxBuffer.Size;
    d.TotalIdxCount = empty ? 0 : list_->IdxBuffer.Size;
    d.DisplayPos = ImVec2(0.0f, 0.0f);
    d.DisplaySize = io.DisplaySize;
    d.FramebufferScale = io.DisplayFramebufferScale;
}

void UI::layout(Engine& engine) { layoutAndDraw(engine, false); }

void UI::feedImGui(const Engine& engine) {
    ImGuiIO& io = ImGui::GetIO();
    const Input* in = engine.findModule<Input>();
    if (!in) return;
    // The first touch is ImGui's mouse (a desktop mouse arrives as a touch too). A touch that
    // ended shows as a release where it ended; after that the pointer is gone, so nothing stays
    // hovered on a touch screen.
    const Touch* first = in->touchCount() > 0 ? &in->touch(0) : nullptr;
    if (first) {
        io.MousePos = ImVec2(first->position.x, first->position.y);
        io.MouseDown[0] = first->phase != TouchPhase::Ended && first->phase != TouchPhase::Canceled;
    } else {
        // The position is kept for one frame after the last touch. Ended in frame 2 gives a
        // release there, frame 3 keeps the spot, and frame 4 moves the pointer away.
        if (!mouseWasDown_) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        io.MouseDown[0] = false;
    }
    mouseWasDown_ = first != nullptr;
    io.MouseWheel = in->wheel();
    // Indexed by Key value, the same numbering the constructor put in KeyMap.
    for (int k = 0; k < kKeyCount; ++k) io.KeysDown[k] = in->getKey(static_cast<Key>(k));
    io.KeyCtrl = in->getKey(Key::LeftControl);
    // The console's own toggle key types nothing.
    char buffer[128];
    std::size_t n = 0;
    for (const char c : in->text()) {
        if (c == '`') continue;
        // Flush before a character's first byte, never inside one.
        if (n + 5 > sizeof buffer && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            buffer[n] = '\0';
            io.AddInputCharactersUTF8(buffer);
            n = 0;
        }
        buffer[n++] = c;
    }
    buffer[n] = '\0';
    if (n > 0) io.AddInputCharactersUTF8(buffer);
}

void UI::collectImGuiWindows() {
    imguiWindows_.clear();
    const ImGuiContext& g = *GImGui;
    for (const ImGuiWindow* w : g.Windows) {
        // Only visible top-level windows count; a child window is part of its parent.
        if (!w->Active || w->Hidden || w->IsFallbackWindow || (w->Flags & ImGuiWindowFlags_ChildWindow)) continue;
        imguiWindows_.push_back(Rect{w->Pos.x, w->Pos.y, w->Size.x, w->Size.y});
    }
}

void UI::layoutAndDraw(Engine& engine, bool drawing) {
    buttons_.clear();
    covers_.clear();
    order_ = 0;
    drawOrder_.assign(canvases_.begin(), canvases_.end());
    // Insertion sort: stable, and unlike std::stable_sort it never asks for a buffer, so an idle
    // frame allocates nothing; a scene has a handful of canvases.
    for (std::size_t i = 1; i < drawOrder_.size(); ++i) {
        Canvas* c = drawOrder_[i];
        std::size_t j = i;
        for (; j > 0 && drawOrder_[j - 1]->sortOrder > c->sortOrder; --j) drawOrder_[j] = drawOrder_[j - 1];
        drawOrder_[j] = c;
    }
    const Vec2 screen(static_cast<float>(width_), static_cast<float>(height_));
    const std::uint64_t frame = engine.time().frameCount;
    for (Canvas* c : drawOrder_) {
        if (!c->isActiveAndEnabled() || hasCanvasAncestor(c->gameObject())) continue;
        float sf = c->scaleFactorFor(screen);
        Node root;
        root.scale = Vec2(1.0f);
        root.modal = c->modal;
        root.size = screen / sf;
        // A root with its own rectangle keeps that size in canvas units, fitted to the screen
        // and centred (CanvasSizeFix sizes it to the screen's aspect).
        if (const auto* rt = static_cast<const RectTransform*>(c->gameObject().firstOfKind(kKindRectTransform));
            rt && rt->sizeDelta.x > 0.0f && rt->sizeDelta.y > 0.0f) {
            sf = std::min(screen.x / rt->sizeDelta.x, screen.y / rt->sizeDelta.y);
            root.size = rt->sizeDelta;
            root.origin = (screen / sf - root.size) * 0.5f;
        }
        c->setScaleFactor(sf);
        visit(c->gameObject(), root, sf, true, drawing, frame);
    }
    lastButtons_.swap(buttons_);
    lastCovers_.swap(covers_);
}

void UI::visit(GameObject& o, const Node& node, float sf, bool isRoot, bool drawing, std::uint64_t frame) {
    if (!o.activeInHierarchy()) return;
    Node self = node;
    Vec2 lower{0.0f}, size = node.size;
    // By kind mask: most widgets have one or two of these, and the walk runs every frame.
    const std::uint32_t kinds = o.componentKinds();
    auto* const rt = static_cast<RectTransform*>(o.firstOfKind(kKindRectTransform));
    if (!isRoot) {
        // Place this widget in the parent's local rectangle (lower-left origin, canvas units).
        const Transform& t = o.transform();
        Vec2 pivotPoint;
        Vec2 pivot(0.5f);
        if (rt) {
            rt->resolve(node.size, pivotPoint, size);
            pivot = rt->pivot;
        } else {
            pivotPoint = node.size * 0.5f;
        }
        pivotPoint += Vec2(t.localPosition());
        const Quat& q = t.localRotation();
        const Vec3 ax = q * Vec3(1, 0, 0);
        const Vec3 ay = q * Vec3(0, 1, 0);
        const Vec2 s(t.localScale().x * std::sqrt(ax.x * ax.x + ax.y * ax.y),
                     t.localScale().y * std::sqrt(ay.x * ay.x + ay.y * ay.y));
        self.origin = node.origin + node.scale * (node.lower + pivotPoint);
        self.scale = node.scale * s;
        lower = -pivot * size;
    }
    self.lower = lower;
    self.size = size;
    // The rectangle in canvas units, then in screen pixels (y down).
    const Vec2 a = self.origin + self.scale * lower;
    const Vec2 b = self.origin + self.scale * (lower + size);
    const Vec2 mn = glm::min(a, b), mx = glm::max(a, b);
    const Rect screen{mn.x * sf, static_cast<float>(height_) - mx.y * sf, (mx.x - mn.x) * sf, (mx.y - mn.y) * sf};

    if (rt) rt->setLayoutResult(screen, size, node.size, frame);
    if (auto* g = static_cast<CanvasGroup*>(o.firstOfKind(kKindCanvasGroup)); g && g->enabled()) {
        self.alpha *= g->alpha;
        self.interactable = self.interactable && g->interactable;
    }
    if (kinds & (kKindGraphic | kKindButton)) {
        bool covered = false;
        for (const auto& comp : o.components()) {
            Component* c = comp.get();
            if (!c->enabled()) continue;
            if (c->kinds() & kKindGraphic) {
                if (drawing && self.alpha > 0.0f) {
                    static_cast<Graphic*>(c)->draw(*this, screen, self.alpha, std::fabs(self.scale.y) * sf);
                    ++widgetsDrawn_;
                }
                // Faded or not, a dialog's picture is where a touch stays with the dialog.
                if (self.modal && !self.inButton && !(kinds & kKindButton) && !covered) {
                    covers_.push_back({screen, order_++});
                    covered = true;
                }
            } else if (c->kinds() & kKindButton) {
                if (self.interactable) buttons_.push_back({Ref<Button>(static_cast<Button*>(c)), screen, order_++});
            }
        }
        self.inButton = self.inButton || (kinds & kKindButton) != 0;
    }
    if (auto* grid = static_cast<GridLayout*>(o.firstOfKind(kKindGridLayout)); grid && grid->enabled()) {
        grid->arrange(size);
    }
    for (Transform* child : o.transform().children()) visit(child->gameObject(), self, sf, false, drawing, frame);
}

// ---- Draw primitives ------------------------------------------------------------------------

DrawnText& UI::nextText() {
    // Records are reused with their string storage; the list grows only when a frame has more
    // texts than any before.
    if (textCount_ == texts_.size()) texts_.emplace_back();
    return texts_[textCount_++];
}

void UI::drawText(const Font* font, float pixelSize, const Rect& rect, TextAnchor alignment, const Color& c,
                  std::string_view text, float wrapWidth, bool immediate, const GameObject* object) {
    DrawnText& rec = nextText();
    rec.text.assign(text.data(), text.size());
    rec.rect = rect;
    rec.pixelSize = pixelSize;
    rec.color = c;
    rec.immediate = immediate;
    rec.object = object;
    rec.ink = Rect{};
    rec.baseline = rect.y;
    rec.order = order_;
    if (pixelSize <= 0.0f) return;
    ImFont* face = FontLibrary::get().face(font);
    if (!face) return;
    const ImU32 col = toImColor(c);
    const float scale = pixelSize / face->FontSize;
    const char* begin = text.data();
    const char* end = begin + text.size();
    lines_.clear();
    for (const char* p = begin;;) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* le = nl ? nl : end;
        while (wrapWidth > 0.0f && p < le) {
            const char* w = face->CalcWordWrapPositionA(scale, p, le, wrapWidth);
            if (w <= p || w >= le) break;
            lines_.emplace_back(p, w);
            p = w;
            while (p < le && *p == ' ') ++p;
        }
        lines_.emplace_back(p, le);
        if (!nl) break;
        p = nl + 1;
    }
    const bool arabic = hasArabic(begin, end);
    const float pitch = arabic ? pixelSize * kArabicLineHeight : pixelSize;
    const float total = static_cast<float>(lines_.size() - 1) * pitch + pixelSize;
    float y = rect.y + (rect.height - total) * anchorY(alignment) - (arabic ? pixelSize * kArabicLift : 0.0f);
    const float ax = anchorX(alignment);
    Vec2 inkMin(FLT_MAX), inkMax(-FLT_MAX);
    const bool visible = list_ && c.a > 0.0f;
    rec.baseline = std::round(y) + std::round(face->Ascent) * scale;
    for (const auto& [lb, le] : lines_) {
        if (le > lb) {
            const float w = face->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, lb, le).x;
            const ImVec2 at(std::round(rect.x + (rect.width - w) * ax), std::round(y));
            if (visible) list_->AddText(face, pixelSize, at, col, lb, le);
            // Where AddText puts each glyph.
            float pen = at.x;
            for (const char* q = lb; q < le;) {
                unsigned int cp = 0;
                const int n = ImTextCharFromUtf8(&cp, q, le);
                q += n > 0 ? n : 1;
                if (cp == 0 || cp == '\r') continue;
                const ImFontGlyph* g = face->FindGlyph(static_cast<ImWchar>(cp <= 0xFFFF ? cp : 0xFFFD));
                if (!g) continue;
                if (g->Visible) {
                    inkMin = glm::min(inkMin, Vec2(pen + g->X0 * scale, at.y + g->Y0 * scale));
                    inkMax = glm::max(inkMax, Vec2(pen + g->X1 * scale, at.y + g->Y1 * scale));
                }
                pen += g->AdvanceX * scale;
            }
        }
        y += pitch;
    }
    if (inkMin.x <= inkMax.x) rec.ink = Rect{inkMin.x, inkMin.y, inkMax.x - inkMin.x, inkMax.y - inkMin.y};
}

void UI::drawTexture(const Texture* texture, const Rect& rect, const Rect& uv, const Color& c) {
    // The draw list stores the bare pointer as its texture id, so the texture must outlive the
    // rendering of this frame.
    if (!list_ || !texture || c.a <= 0.0f) return;
    // Texture rows start at the bottom (v up); the top of the rectangle shows v = y + height.
    list_->AddImage(const_cast<Texture*>(texture), ImVec2(rect.x, rect.y), ImVec2(rect.xMax(), rect.yMax()),
                    ImVec2(uv.x, uv.y + uv.height), ImVec2(uv.x + uv.width, uv.y), toImColor(c));
}

void UI::drawFill(const Rect& rect, const Color& c) {
    if (!list_ || c.a <= 0.0f) return;
    list_->AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.xMax(), rect.yMax()), toImColor(c));
}

void UI::flushImmediate() {
    auto& cmds = gui_->commands;
    // Higher depths first, so lower ones cover them; equal depths in call order.
    std::sort(cmds.begin(), cmds.end(), [](const GuiState::Command& a, const GuiState::Command& b) {
        // std::sort is not stable, so seq has to settle ties.
        return a.depth != b.depth ? a.depth > b.depth : a.seq < b.seq;
    });
    for (const auto& c : cmds) {
        switch (c.kind) {
        case GuiState::Kind::Text:
            // The rectangle's width is also the wrap width here, unlike for text widgets.
            drawText(c.font, c.fontSize, c.rect, c.alignment, c.color,
                     std::string_view(gui_->text).substr(c.textBegin, c.textLength), c.rect.width, true, nullptr);
            break;
        case GuiState::Kind::Texture: drawTexture(c.texture, c.rect, c.uv, c.color); break;
        case GuiState::Kind::Fill: drawFill(c.rect, c.color); break;
        }
    }
}

} // namespace eng
