/*
 * Records immediate-mode drawing as commands in the state of the current UI pass. Setters change
 * that state, and label() copies the style into its command, so a later change affects only later
 * labels. Outside a pass, setters and drawing calls do nothing, while getters return defaults.
 */
#include "engine/ui/gui.h"

#include "engine/core/log.h"
#include "engine/ui/gui_state.h"

namespace eng::gui {

namespace {

// The open pass, or null after logging once that there is none.
UI::GuiState* state() {
    if (UI* ui = UI::current()) return &ui->gui();
    static bool warned = false;
    if (!warned) {
        logWarning("gui: drawing outside the immediate-mode pass is ignored");
        warned = true;
    }
    return nullptr;
}

} // namespace

void setColor(const Color& c) {
    if (auto* s = state()) s->color = c;
}

Color color() {
    // Asks for the pass directly, so a read outside it does not use up the single warning in
    // state().
    UI* ui = UI::current();
    return ui ? ui->gui().color : Color{};
}

void setDepth(int d) {
    if (auto* s = state()) s->depth = d;
}

int depth() {
    UI* ui = UI::current();
    return ui ? ui->gui().depth : 0;
}

void setFont(const Font* font) {
    if (auto* s = state()) s->font = font;
}

void setFontSize(float pixels) {
    if (auto* s = state()) s->fontSize = pixels;
}

void setAlignment(TextAnchor alignment) {
    if (auto* s = state()) s->alignment = alignment;
}

int screenWidth() {
    UI* ui = UI::current();
    return ui ? ui->screenWidth() : 0;
}

int screenHeight() {
    UI* ui = UI::current();
    return ui ? ui->screenHeight() : 0;
}

void label(const Rect& rect, std::string_view text) {
    auto* s = state();
    if (!s || text.empty()) return;
    auto& c = s->push(UI::GuiState::Kind::Text);
    c.rect = rect;
    c.font = s->font;
    // A size of 0 or less follows the screen: 720 pixels high gives 30.
    c.fontSize = s->fontSize > 0.0f ? s->fontSize : static_cast<float>(UI::current()->screenHeight()) / 24.0f;
    c.alignment = s->alignment;
    // Stored as an offset, since later labels may move the shared buffer, and taken before the
    // append. After "Hello", the next label begins at 5.
    c.textBegin = static_cast<std::uint32_t>(s->text.size());
    c.textLength = static_cast<std::uint32_t>(text.size());
    s->text.append(text);
}

void textureWithTexCoords(const Rect& rect, const Texture* texture, const Rect& uv) {
    auto* s = state();
    if (!s) return;
    if (!texture) {
        if (!s->warnedNoTexture) logWarning("gui: texture drawn without a texture; nothing shown");
        s->warnedNoTexture = true;
        return;
    }
    auto& c = s->push(UI::GuiState::Kind::Texture);
    c.rect = rect;
    c.uv = uv;
    c.texture = texture;
}

void texture(const Rect& rect, const Texture* t) { textureWithTexCoords(rect, t, Rect{0.0f, 0.0f, 1.0f, 1.0f}); }

void fill(const Rect& rect) {
    auto* s = state();
    if (!s) return;
    s->push(UI::GuiState::Kind::Fill).rect = rect;
}

} // namespace eng::gui
