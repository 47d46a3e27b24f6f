/*
 * Creates one kit, lends it to four builders that fill one Meshes, returns the result.
 */
#include "content/meshes/meshes.h"

namespace Quarnel::Skyvane::Content {

Meshes buildMeshes() {
    const MeshKit kit;
    Meshes m;
    buildTrackMeshes(kit, m);
    buildBikeMeshes(kit, m);
    buildObstacleMeshes(kit, m);
    buildGateMeshes(kit, m);
    return m;
}

} // namespace Quarnel::Skyvane::Content
