#pragma once
// Canvases: the roots of widget trees, drawn over the 3D view.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace eng {

// The root of a tree of widgets, drawn over the 3D view. The canvas fills the screen; its
// units are the reference resolution scaled to the screen (width and height blended by
// matchWidthOrHeight in log space, 0 = match width, 1 = match height). Active canvases draw
// in increasing sortOrder (equal ones in creation order), each in hierarchy order: parents
// before children, children in child order, so later widgets cover earlier ones.
// A canvas below another canvas is only a layout node of the outer one. A root canvas whose
// object has a RectTransform keeps that rectangle's sizeDelta as its size in canvas units,
// scaled to fit the screen and centred, instead of following the reference resolution.
class Canvas : public Component {
public:
    static constexpr std::uint32_t kKinds = kKindCanvas;
    int sortOrder = 0;
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    // A dialog: every touch that lands on one of its images or texts stays with it, so no
    // button drawn below is pressed there; only its own buttons are.
    bool modal = false;
    // The camera that events on this canvas are seen through; screen-space canvases only keep it.
    Ref<Camera> eventCamera;

    // Canvas units to screen pixels, from the last layout (1 before any).
    float scaleFactor() const { return scaleFactor_; }
    // Scale factor for a screen of this size.
    float scaleFactorFor(Vec2 screen) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void setScaleFactor(float s) { scaleFactor_ = s; }

private:
    float scaleFactor_ = 1.0f;
    bool registered_ = false;
};

// An alpha for a widget and everything below it (multiplied down the tree), and whether its
// buttons take touches.
class CanvasGroup : public Component {
public:
    static constexpr std::uint32_t kKinds = kKindCanvasGroup;
    float alpha = 1.0f;
    bool interactable = true;
};

} // namespace eng
