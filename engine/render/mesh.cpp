/*
 * Computes a mesh's bounds and normals, checks it, and turns a filled-in mesh into one that is
 * shared read-only. finish() repairs in place, in an order where later steps rely on earlier ones:
 * positions become finite first, then the index list is cleaned, then the per-vertex arrays are
 * matched to the vertex count, and bounds come last. validate() covers similar ground but only
 * reports the first fault and changes nothing.
 */
#include "engine/render/mesh.h"

#include <cmath>

#include "engine/core/log.h"

namespace eng {

// Starts from the first point, not from zero, so a mesh far from the origin is not stretched to
// include it: x values 5 and 7 give 5..7. An empty mesh gets a zero box.
void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds_ = Bounds{};
        return;
    }
    Bounds b{positions[0], positions[0]};
    for (const Vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    bounds_ = b;
}

// Faces that share a vertex are smoothed together, so a hard edge needs duplicated vertices.
void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised cross: larger faces weigh more.
        const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        n = normalizeSafe(n);
        // A vertex with no usable face, or whose faces cancel out, still gets a unit normal.
        if (n == Vec3(0.0f)) n = Vec3(0.0f, 1.0f, 0.0f);
    }
}

std::string Mesh::validate() const {
    const std::size_t n = positions.size();
    if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (std::uint32_t i : indices) {
        if (i >= n) return "index " + std::to_string(i) + " out of range (" + std::to_string(n) + " vertices)";
    }
    if (normals.size() != n) return "normal count does not match vertex count";
    if (!uvs.empty() && uvs.size() != n) return "uv count does not match vertex count";
    if (!colors.empty() && colors.size() != n) return "colour count does not match vertex count";
    for (const Vec3& p : positions) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "non-finite vertex position";
    }
    return {};
}

std::shared_ptr<const Mesh> Mesh::finish(Mesh&& mesh) {
    auto m = std::make_shared<Mesh>(std::move(mesh));
    const std::string label = "mesh '" + m->name + "': ";
    const std::size_t n = m->positions.size();
    // The vertex is kept, so the indices after it stay valid; one NaN left here would spread into
    // normals.
    for (Vec3& p : m->positions) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            logError(label + "non-finite vertex position set to the origin");
            p = Vec3(0.0f);
        }
    }
    // The loop below reads three indices at a time unchecked, so the length must be a multiple of
    // 3 first: 8 becomes 6.
    if (m->indices.size() % 3 != 0) {
        logError(label + "index count is not a multiple of 3; the trailing indices are dropped");
        m->indices.resize(m->indices.size() / 3 * 3);
    }
    // Compacts in place: kept never passes i, so only indices already read are overwritten. With
    // three triangles and the second bad, kept goes 3, 3, 6.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
        const std::uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
        if (a >= n || b >= n || c >= n) continue;
        m->indices[kept++] = a;
        m->indices[kept++] = b;
        m->indices[kept++] = c;
    }
    if (kept != m->indices.size()) {
        logError(label + "dropped " + std::to_string((m->indices.size() - kept) / 3) +
                 " triangle(s) with indices out of range");
        m->indices.resize(kept);
    }
    if (m->normals.size() != n) {
        if (!m->normals.empty()) logError(label + "normal count does not match vertex count; recomputed");
        m->recalculateNormals();
    }
    // The resize also cuts an array that is too long.
    if (!m->uvs.empty() && m->uvs.size() != n) {
        logError(label + "uv count does not match vertex count; padded with zeros");
        m->uvs.resize(n, Vec2(0.0f));
    }
    if (!m->colors.empty() && m->colors.size() != n) {
        logError(label + "colour count does not match vertex count; padded with white");
        m->colors.resize(n, Color{});
    }
    m->recalculateBounds();
    return m;
}

} // namespace eng
