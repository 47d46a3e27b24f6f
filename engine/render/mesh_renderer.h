#pragma once
// The component that draws a mesh with its object's transform.
#include <cstdint>
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

// Draws a mesh with the object's transform. Renderers that share a mesh and a material are
// drawn together in one instanced call.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : Renderer(RendererKind::Mesh), mesh_(std::move(mesh)) {
        setMaterial(std::move(material));
    }

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) {
        mesh_ = std::move(mesh);
        cullMesh_ = nullptr;
    }

private:
    friend class Render;
    std::shared_ptr<const Mesh> mesh_;
    // The radius of the world bounding sphere, as the render stage last worked it out: it holds
    // while the mesh and the transform's rotation and scale stay (most things only move).
    const Mesh* cullMesh_ = nullptr;
    std::uint32_t cullTurn_ = 0;
    float cullRadius_ = 0.0f;
};

} // namespace eng
