#pragma once
// How a ghost bike looks: per bike of the catalogue, the meshes it is drawn with (placed on the
// bike's ride point) and one see-through material. Content fills it; the replay draws it.
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Mesh;
class Material;
} // namespace eng

namespace Quarnel::Skyvane::Replay {

struct GhostLook {
    struct Part {
        std::shared_ptr<const eng::Mesh> mesh;
        eng::Mat4 local{1.0f};
    };
    std::vector<std::vector<Part>> bikes;
    std::shared_ptr<const eng::Material> material;
};

} // namespace Quarnel::Skyvane::Replay
