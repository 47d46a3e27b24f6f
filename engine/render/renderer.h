#pragma once
// The base of every component that draws with a material.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace eng {

class Render;

enum class RendererKind { Mesh, Particles, Text };

// Something drawn with a material: registered with the Render module while enabled on a shown
// object, so a frame walks only what can be seen.
class Renderer : public Component {
public:
    explicit Renderer(RendererKind kind) : kind_(kind) {}
    ~Renderer() override;

    RendererKind kind() const { return kind_; }

    // The shared material: editing it changes every renderer that holds it.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, cloned from the shared one on first use (as an animated texture
    // offset on one object needs); setMaterial drops it.
    Material& instanceMaterial();

    // 0..31; cameras draw the layers in their culling mask.
    int layer() const { return layer_; }
    void setLayer(int layer);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Render;
    RendererKind kind_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    int layer_ = 0;
    Render* render_ = nullptr; // set while registered
    std::size_t slot_ = 0;     // index in the Render module's list of this kind
};

} // namespace eng
