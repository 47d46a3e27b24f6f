#pragma once
// The text widget.
#include <string>
#include <string_view>

#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"

namespace eng {

class Font;

// A text widget: UTF-8 drawn exactly as given (no shaping or reordering, so right-to-left text
// is stored pre-joined in display order), lines split at '\n', each line placed by `alignment`
// inside the rectangle. Characters the font lacks show as '?'.
class Text : public Graphic {
public:
    std::string text;
    const Font* font = nullptr; // null: the default font
    int fontSize = 28;          // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A plate drawn behind the lines (alpha 0: none), `backingPadding` canvas units round them,
    // so a text over a moving scene keeps its contrast whatever passes behind it.
    Color backing{0.0f, 0.0f, 0.0f, 0.0f};
    float backingPadding = 10.0f;

    Text() = default;
    explicit Text(std::string_view s) : text(s) {}

    // Reuses the string's storage.
    void setText(std::string_view s) { text.assign(s.data(), s.size()); }
    void setFont(const Font* f) { font = f; }
    void setFontSize(int size) { fontSize = size; }
    void setAlignment(TextAnchor a) { alignment = a; }
    TextAnchor getAlignment() const { return alignment; }

    void draw(UI& ui, const Rect& screen, float alpha, float scale) const override;
};

} // namespace eng
