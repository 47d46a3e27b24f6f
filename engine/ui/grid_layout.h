#pragma once
// A layout that places a widget's children in a grid.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// Places the shown children of its widget in a grid of equal cells, row by row from the top
// left, each `cellSize` canvas units with `spacing` between. `columns` above 0 fixes the
// count; 0 fits as many as the parent's width allows (at least one). The grid as a whole is
// placed in the padded rectangle by `childAlignment` (0 start, 0.5 centre, 1 end; y from the
// top). It sets each child's RectTransform (added where missing) every layout, so a child's
// own anchors and position are overridden; the child's Transform still offsets and scales it,
// which motion components rely on.
class GridLayout : public Component {
public:
    static constexpr std::uint32_t kKinds = kKindGridLayout;
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    // Insets from the parent's left, right, top and bottom edges.
    float paddingLeft = 0.0f, paddingRight = 0.0f, paddingTop = 0.0f, paddingBottom = 0.0f;
    int columns = 0;
    Vec2 childAlignment{0.0f, 0.0f};
    // Rows run from the right (for right-to-left languages); the grid's place is unchanged.
    bool rightToLeft = false;

    // Lays out the children for a parent rectangle of `size` canvas units (the UI module calls
    // it before visiting them).
    void arrange(Vec2 size);
    // Columns used for a parent this wide.
    int columnsFor(float width) const;
};

} // namespace eng
