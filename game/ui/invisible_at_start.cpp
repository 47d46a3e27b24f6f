#include "game/ui/invisible_at_start.h"

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

void InvisibleAtStart::start() {
    // A scene renderer, or on a screen the widget that draws.
    if (auto* r = gameObject().getComponent<eng::Renderer>()) r->setEnabled(false);
    else if (auto* g = gameObject().getComponent<eng::Graphic>()) g->setEnabled(false);
}
