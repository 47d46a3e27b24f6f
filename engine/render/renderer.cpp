/*
 * Registers a renderer with the Render module while it is enabled and guards its material and
 * layer, with the destructor as a second way out if onDisable has not run.
 */
#include "engine/render/renderer.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render.h"

namespace eng {

Renderer::~Renderer() {
    if (render_) render_->remove(*this);
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& Renderer::instanceMaterial() {
    if (!ownsMaterial_) {
        // With no material set, a default one is created, so the returned reference is valid.
        // Later calls return the same copy until setMaterial clears the flag.
        material_ = material_ ? material_->clone() : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        logError("renderer layer " + std::to_string(layer) + " is outside 0..31; kept " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void Renderer::onEnable() {
    if (Render* r = engine().findModule<Render>()) r->add(*this);
}

void Renderer::onDisable() {
    if (render_) render_->remove(*this);
}

} // namespace eng
