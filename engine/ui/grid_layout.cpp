#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void GridLayout::lateUpdate() {
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    if (!own) return;
    const Vec2 area = own->rectSize();
    const Vec2 step = cellSize + spacing;
    if (step.x <= 0.0f || step.y <= 0.0f) return;
    int shown = 0;
    for (Transform* child : transform().children()) shown += child->gameObject().activeSelf() ? 1 : 0;
    const int columns = std::max(1, static_cast<int>(std::floor((area.x + spacing.x) / step.x)));
    const int used = std::min(columns, std::max(shown, 1));
    const float left = 0.5f * (area.x - (static_cast<float>(used) * step.x - spacing.x));
    int i = 0;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        RectTransform* r = child->gameObject().getComponent<RectTransform>();
        if (!r) continue;
        const int col = i % columns;
        const int row = i / columns;
        ++i;
        r->anchorMin = r->anchorMax = Vec2(0.0f, 1.0f);
        r->pivot = Vec2(0.5f, 0.5f);
        r->anchoredPosition = Vec2(left + (static_cast<float>(col) + 0.5f) * step.x - 0.5f * spacing.x,
                                   -(static_cast<float>(row) + 0.5f) * step.y + 0.5f * spacing.y);
    }
}

} // namespace eng
