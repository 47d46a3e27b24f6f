/*
 * Sizes the grid from the number of active children and the parent's width, aligns it as a block
 * inside the padding, then writes every active child's RectTransform. Inactive children take no
 * cell, so the rest close up.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

int GridLayout::columnsFor(float width) const {
    if (columns > 0) return columns;
    const float inner = width - paddingLeft - paddingRight;
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return 1;
    // The last column needs no gap after it, so one spacing is added back: inner 320, cell 100 and
    // spacing 10 give 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step)));
}

void GridLayout::arrange(Vec2 size) {
    const auto& children = transform().children();
    int shown = 0;
    for (const Transform* c : children) shown += c->gameObject().activeSelf() ? 1 : 0;
    if (shown == 0) return;
    // Capped at the shown count, so a part-filled single row is aligned by its real width.
    const int cols = std::min(columnsFor(size.x), shown);
    const int rows = (shown + cols - 1) / cols;
    const Vec2 grid(static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x,
                    static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    const Vec2 inner(size.x - paddingLeft - paddingRight, size.y - paddingTop - paddingBottom);
    // Top-left corner of the grid, from the parent's top-left corner (x right, y down).
    const float left = paddingLeft + (inner.x - grid.x) * clamp01(childAlignment.x);
    const float top = paddingTop + (inner.y - grid.y) * clamp01(childAlignment.y);
    int i = 0;
    for (Transform* c : children) {
        GameObject& o = c->gameObject();
        if (!o.activeSelf()) continue;
        RectTransform* rt = o.getComponent<RectTransform>();
        if (!rt) rt = &o.addComponent<RectTransform>();
        // Mirrors the column only: with three columns, child 0 lands in column 2.
        const int col = rightToLeft ? cols - 1 - i % cols : i % cols;
        const int row = i / cols;
        ++i;
        rt->anchorMin = rt->anchorMax = Vec2(0.0f, 1.0f);
        rt->pivot = Vec2(0.5f, 0.5f);
        rt->sizeDelta = cellSize;
        // Anchored to the parent's top-left with y up, so the downward distance is negated; half a
        // cell reaches the centred pivot.
        rt->anchoredPosition = Vec2(left + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                    -(top + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * 0.5f));
    }
}

} // namespace eng
