#pragma once
// Widget placement inside the parent's rectangle: anchors, pivot, size.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace eng {

// Where a widget sits inside its parent's rectangle, in canvas units (the canvas's reference
// resolution, y up):
//   - anchorMin / anchorMax: corners of the anchor box as fractions of the parent rectangle;
//   - sizeDelta: the widget's size minus the anchor box's size (equal anchors: the size);
//   - anchoredPosition: from the anchor point (placed by pivot inside the anchor box) to the pivot;
//   - pivot: the widget's own origin, as fractions of its rectangle.
// The object's Transform adds on top: local position x, y as a further offset in canvas units,
// local scale x, y scaling the widget and its children about the pivot, and a turn about the
// vertical axis narrowing it by cos(angle), so motion components work on widgets unchanged.
// An object under a canvas without a RectTransform fills its parent's rectangle.
class RectTransform : public Component {
public:
    static constexpr std::uint32_t kKinds = kKindRectTransform;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Anchors, pivot and position in one call: the widget fills the parent, less `inset`
    // canvas units on every side.
    void stretch(float inset = 0.0f);
    // Sets sizeDelta so that the rectangle is `size` canvas units with the current anchors
    // (uses the parent size of the last layout).
    void setSize(Vec2 size);

    // ---- Results of the last layout (the UI module lays out every frame) -------------------
    // Screen pixels, top-left origin, y down, after every scale on the way.
    const Rect& screenRect() const { return screenRect_; }
    // Own size in canvas units, before scaling.
    Vec2 rectSize() const { return rectSize_; }
    // Engine frame of the last layout; 0 when never laid out.
    std::uint64_t layoutFrame() const { return layoutFrame_; }

    // Layout helper, public for the UI module and tests: the rectangle of a widget inside a
    // parent of size `parentSize`: returns the pivot point relative to the parent's lower-left
    // corner, and the size.
    void resolve(Vec2 parentSize, Vec2& pivotPoint, Vec2& size) const;
    void setLayoutResult(const Rect& screen, Vec2 size, Vec2 parentSize, std::uint64_t frame) {
        screenRect_ = screen;
        rectSize_ = size;
        parentSize_ = parentSize;
        layoutFrame_ = frame;
    }

private:
    Rect screenRect_;
    Vec2 rectSize_{0.0f, 0.0f};
    Vec2 parentSize_{0.0f, 0.0f};
    std::uint64_t layoutFrame_ = 0;
};

} // namespace eng
