/*
 * Finds the renderer once in start, then shifts its texture offset by delta per second in update,
 * which does nothing if no renderer was found.
 */
#include "game/track/move_material.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

void MoveMaterial::start() {
    renderer_ = gameObject().getComponent<eng::MeshRenderer>();
    if (!renderer_) eng::logWarning("MoveMaterial on '" + gameObject().name() + "' has no mesh renderer to scroll");
}

void MoveMaterial::update() {
    if (!renderer_) return;
    renderer_->instanceMaterial().mainTextureOffset += delta * engine().time().deltaTime;
}
