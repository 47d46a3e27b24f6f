/*
 * Immediate-mode calls are recorded here as commands instead of being drawn at once, because depth
 * can put a later call beneath an earlier one. push() stamps each command with the current color
 * and depth. UI::guiBegin resets the state, and UI::guiEnd sorts the commands and draws them.
 */
#pragma once
// The immediate-mode pass's state and its buffered drawings (private to engine/ui).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui.h"

namespace eng {

struct UI::GuiState {
    enum class Kind : std::uint8_t { Text, Texture, Fill };
    struct Command {
        Kind kind = Kind::Fill;
        int depth = 0;
        std::uint32_t seq = 0;
        Rect rect;
        Rect uv;
        Color color;
        const Texture* texture = nullptr;
        const Font* font = nullptr;
        float fontSize = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        // An offset into `text`, not a pointer, because the string may move as more labels are
        // appended.
        std::uint32_t textBegin = 0;
        std::uint32_t textLength = 0;
    };

    void reset() {
        color = Color{};
        depth = 0;
        font = nullptr;
        fontSize = 0.0f;
        alignment = TextAnchor::UpperLeft;
        commands.clear();
        text.clear();
    }
    Command& push(Kind kind) {
        // The reference holds only until the next push, which may reallocate the vector.
        Command& c = commands.emplace_back();
        c.kind = kind;
        c.depth = depth;
        c.seq = static_cast<std::uint32_t>(commands.size());
        c.color = color;
        return c;
    }

    Color color;
    int depth = 0;
    const Font* font = nullptr;
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::vector<Command> commands; // reused every frame
    std::string text;              // every label's text, back to back
    bool warnedOutside = false;
    bool warnedNoTexture = false;
};

} // namespace eng
