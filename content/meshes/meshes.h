#pragma once
// The model builders, grouped as the files are.
#include "content/library.h"
#include "content/meshes/mesh_kit.h"

namespace Quarnel::Skyvane::Content {

void buildTrackMeshes(const MeshKit& kit, Meshes& out);
void buildBikeMeshes(const MeshKit& kit, Meshes& out);
void buildObstacleMeshes(const MeshKit& kit, Meshes& out);
void buildGateMeshes(const MeshKit& kit, Meshes& out);

} // namespace Quarnel::Skyvane::Content
