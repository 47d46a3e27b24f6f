#pragma once
// The render tests' engine and scene.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/primitives.h"
#include "engine/render/render.h"

namespace eng::test {

// An engine with the Render module on the null backend and a camera at the origin looking +z.
struct RenderScene {
    // The members initialize in this order, and each reference is taken from something above it,
    // so the engine has to stay first.
    Engine engine;
    Render& render;
    NullRenderBackend& backend;
    Camera& camera;

    RenderScene()
        : render(engine.addModule<Render>(std::make_unique<NullRenderBackend>())),
          backend(static_cast<NullRenderBackend&>(*render.backend())),
          camera(engine.createObject("Camera").addComponent<Camera>()) {}

    MeshRenderer& addRenderer(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material,
                              const Vec3& position, const std::string& name = "Renderer") {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        return o.addComponent<MeshRenderer>(mesh, material);
    }

    // Returns a reference into the backend, not a copy.
    const NullRenderBackend::Frame& frame() {
        engine.frame();
        return backend.frame();
    }
};

} // namespace eng::test
