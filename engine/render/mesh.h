#pragma once
// Meshes: vertices, triangles and their bounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/resource_id.h"

namespace eng {

// Axis-aligned box.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
};

enum class IndexFormat { UInt16, UInt32 };

// Triangle geometry. Front faces wind so that cross(b - a, c - a) points along the outward
// normal (the backend accounts for the handedness flip of the view).
// Optional attributes may be left empty: no uvs reads as (0, 0), no colours as white.
// Meshes are built once and then shared read-only as std::shared_ptr<const Mesh>.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    std::uint64_t id() const { return id_.value(); }
    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // Sixteen-bit indices whenever the vertex count allows (what phones prefer).
    IndexFormat indexFormat() const { return positions.size() <= 65536 ? IndexFormat::UInt16 : IndexFormat::UInt32; }
    const Bounds& bounds() const { return bounds_; }

    void recalculateBounds();
    // Smooth normals: the area-weighted average of the faces around each vertex.
    void recalculateNormals();
    // Empty when the mesh is consistent, else what is wrong with it.
    std::string validate() const;

    // Checks, repairs (drops bad triangles, fills missing normals, resizes bad attribute
    // arrays) with a log line per fault, computes bounds and freezes the mesh for sharing.
    static std::shared_ptr<const Mesh> finish(Mesh&& mesh);

private:
    ResourceId id_;
    Bounds bounds_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace eng
