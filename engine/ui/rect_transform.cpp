/*
 * Turns anchors, pivot and size offsets into a rectangle within a parent of a given size.
 */
#include "engine/ui/rect_transform.h"

namespace eng {

void RectTransform::stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0.0f, 0.0f};
    // Inset 10 gives -20, so a 300-unit parent yields a 280-unit widget.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

void RectTransform::setSize(Vec2 size) { sizeDelta = size - (anchorMax - anchorMin) * parentSize_; }

void RectTransform::resolve(Vec2 parentSize, Vec2& pivotPoint, Vec2& size) const {
    const Vec2 a0 = anchorMin * parentSize;
    const Vec2 a1 = anchorMax * parentSize;
    size = (a1 - a0) + sizeDelta;
    pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
}

} // namespace eng
