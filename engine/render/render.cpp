#include "engine/render/render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/png.h"
#include "engine/render/text_mesh.h"

namespace eng {

namespace {

constexpr std::size_t kReservedRenderers = 1024;
// Four corners a particle or glyph: the bursts and texts of a busy frame.
constexpr std::size_t kReservedQuadVertices = 4 * 4096;

// A single shared instance, because batching compares material addresses: renderers without a
// material can then merge with one another.
const Material& defaultMaterial() {
    static const Material m = [] {
        Material d;
        d.name = "Default";
        return d;
    }();
    return m;
}

// Holds six clip planes taken from a view-projection matrix, with normals pointing inward. A point
// is inside when -w <= x, y, z <= w in clip space; the left side, for example, is w + x >= 0,
// which is row 3 plus row 0.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        // glm stores columns, so a row has to be gathered across all four.
        auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (Vec4& p : planes) {
            const float len = glm::length(Vec3(p));
            // Dividing by the normal's length turns the plane equation into a distance in world
            // units, which outside() compares with a radius.
            if (len > 0.0f) p /= len;
            p = flushSubnormal(p); // each plane meets every renderer
        }
    }
    // Rejects a sphere that lies wholly behind one plane: at distance -3 a radius of 2 is culled
    // and a radius of 4 is kept. A sphere beyond a corner may pass all six tests and be drawn
    // needlessly.
    bool outside(const Vec3& c, float radius) const {
        for (const Vec4& p : planes) {
            if (glm::dot(Vec3(p), c) + p.w < -radius) return true;
        }
        return false;
    }
};

// Column lengths are the scales of the local axes, so a scale of (1, 3, 2) gives 3. Comparing
// squares leaves a single square root.
float maxAxisScale(const Mat4& m) {
    const float sx = glm::dot(Vec3(m[0]), Vec3(m[0]));
    const float sy = glm::dot(Vec3(m[1]), Vec3(m[1]));
    const float sz = glm::dot(Vec3(m[2]), Vec3(m[2]));
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}

// Layer 3 is tested against mask bit 3 (value 8). The layer must be below the mask's bit width, as
// a larger shift is undefined.
bool layerVisible(const Camera& c, const Renderer& r) { return (c.cullingMask >> r.layer()) & 1u; }

// Transparent last (bit 63), then the queue (16 bits, biased), the material id (23 bits) and the
// mesh id (24 bits). Ids past those widths only cost merges, never the pass or queue order.
std::uint64_t meshKey(const Material& material, const Mesh& mesh) {
    // The bias maps signed queues to 0..65535 in order: -1 becomes 32767 and 0 becomes 32768.
    // Without it, negative queues would spill into the higher bits.
    const std::uint64_t queue = std::uint64_t(std::clamp(material.renderQueue, -32768, 32767) + 32768);
    return std::uint64_t(material.transparent() ? 1 : 0) << 63 | queue << 47 |
           (material.id() & 0x7fffffu) << 24 | (mesh.id() & 0xffffffu);
}

const Material& materialOf(const MeshRenderer& r) { return r.material() ? *r.material() : defaultMaterial(); }

// The key without the mesh: pass, queue and material.
std::uint64_t materialGroup(std::uint64_t key) { return key >> 24; }

// A rectangle of screen pixels in the view's pixels, edges rounded, so neighbouring viewports
// still meet.
PixelRect toView(const PixelRect& r, const FrameSize& f) {
    if (!f.scaled()) return r;
    const double sx = double(f.viewWidth) / double(f.width), sy = double(f.viewHeight) / double(f.height);
    const int x0 = int(std::lround(r.x * sx)), x1 = int(std::lround((r.x + r.width) * sx));
    const int y0 = int(std::lround(r.y * sy)), y1 = int(std::lround((r.y + r.height) * sy));
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// The lowest byte becomes the first component and the highest the last: 0xff000080 gives about
// (0.502, 0, 0, 1).
Color unpackColor(std::uint32_t v) {
    return {static_cast<float>(v & 0xffu) / 255.0f, static_cast<float>((v >> 8) & 0xffu) / 255.0f,
            static_cast<float>((v >> 16) & 0xffu) / 255.0f, static_cast<float>((v >> 24) & 0xffu) / 255.0f};
}

Render::Render(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    // Room for a busy run's crowd up front: these lists only grow, and a run that meets a new
    // largest crowd late would otherwise allocate in its frame.
    for (auto* list : {&meshes_, &shownMeshes_, &particles_, &texts_}) list->reserve(kReservedRenderers);
    items_.reserve(kReservedRenderers);
    quadItems_.reserve(kReservedRenderers);
    transparent_.reserve(kReservedRenderers);
    nearCommands_.reserve(kReservedRenderers);
    once_.reserve(kReservedRenderers);
    preparedQuads_.reserve(64);
    list_.commands.reserve(kReservedRenderers);
    list_.instances.reserve(kReservedRenderers);
    list_.quads.reserve(kReservedQuadVertices);
}

// Renderers and cameras are not owned and may outlive this object, so their back pointers are
// cleared. The renderer lists can contain null holes left by remove(); the camera list has none.
Render::~Render() {
    for (auto* list : {&meshes_, &shownMeshes_, &particles_, &texts_}) {
        for (Renderer* r : *list) {
            if (r) r->render_ = nullptr;
        }
    }
    for (Camera* c : cameras_) c->render_ = nullptr;
}

// The previous backend is destroyed here. Null is accepted: frames then still build lists and
// statistics but draw nothing.
void Render::setBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

void Render::setParticleShare(float share) {
    particleShare_ = std::isnan(share) ? 1.0f : std::clamp(share, 0.05f, 1.0f);
}

void Render::setViewport(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("render viewport " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
        return;
    }
    width_ = width;
    height_ = height;
    scale_.setScreen(width, height);
}

FrameSize Render::frameSize() const { return FrameSize{width_, height_, scale_.viewWidth(), scale_.viewHeight()}; }

std::vector<Renderer*>& Render::listFor(const Renderer& r) {
    switch (r.kind()) {
    case RendererKind::Particles: return particles_;
    case RendererKind::Text: return texts_;
    case RendererKind::Mesh: break;
    }
    return meshes_;
}

// Pass mesh renderers only, since the cast is unchecked. One without a mesh gets key 0 and is
// skipped later when commands are built.
std::uint64_t Render::drawKey(const Renderer& r) {
    const auto& mr = static_cast<const MeshRenderer&>(r);
    const Mesh* mesh = mr.mesh().get();
    return mesh ? meshKey(materialOf(mr), *mesh) : 0;
}

// Keys are computed from the current material and mesh, so changing either can leave the stored
// list out of order until buildMeshCommands() notices.
bool Render::drawsBefore(const Renderer* a, const Renderer* b) {
    const std::uint64_t ka = drawKey(*a), kb = drawKey(*b);
    return ka != kb ? ka < kb : a->id() < b->id(); // equal ones in creation order, frame after frame
}

// Needs a list without holes, because drawsBefore() dereferences both entries; settleMeshes() has
// closed them by the time a view is built.
void Render::sortMeshRenderers() {
    std::sort(meshes_.begin(), meshes_.end(), drawsBefore);
    renumber(meshes_, 0);
}

// remove() relies on slot_ matching the position, so this must follow any reordering.
void Render::renumber(std::vector<Renderer*>& list, std::size_t from) {
    for (std::size_t i = from; i < list.size(); ++i) list[i]->slot_ = i;
}

// Closes the holes in the mesh list and merges in the waiting renderers, sorting only the
// newcomers. The common frame with no changes returns at once.
void Render::settleMeshes() {
    if (meshHoles_ == 0 && shownMeshes_.empty()) return;
    if (meshHoles_ > 0) {
        std::erase(meshes_, nullptr);
        meshHoles_ = 0;
    }
    std::erase(shownMeshes_, nullptr);
    shownHoles_ = 0;
    std::sort(shownMeshes_.begin(), shownMeshes_.end(), drawsBefore);
    // Merged from the back, so the merge needs no buffer; the list grows only in a frame that
    // shows renderers.
    std::size_t i = meshes_.size(), j = shownMeshes_.size();
    meshes_.resize(i + j);
    // The write position equals i + j, so while newcomers remain it stays beyond the unread old
    // entries. With keys 10, 30 and a newcomer 20, 30 moves to index 2, 20 goes to index 1, and 10
    // is already in place when j reaches 0.
    for (std::size_t out = meshes_.size(); j > 0;) {
        if (i > 0 && drawsBefore(shownMeshes_[j - 1], meshes_[i - 1])) {
            meshes_[--out] = meshes_[--i];
        } else {
            meshes_[--out] = shownMeshes_[--j];
        }
    }
    shownMeshes_.clear();
    // Newcomers still carry slots from the waiting list, and old entries may have moved.
    renumber(meshes_, 0);
}

// Adding twice changes nothing, and a renderer held by another Render is detached first, so it is
// listed in one place. The pointer is kept without ownership, so the renderer must be removed
// before it is destroyed.
void Render::add(Renderer& r) {
    if (r.render_ == this) return;
    if (r.render_) r.render_->remove(r);
    r.render_ = this;
    // Mesh renderers wait to be merged into draw order at the next render.
    auto& list = r.kind() == RendererKind::Mesh ? shownMeshes_ : listFor(r);
    r.slot_ = list.size();
    list.push_back(&r);
}

// Takes constant time for all kinds. A slot number may be valid in both mesh lists, so the pointer
// comparison decides which list really holds the renderer.
void Render::remove(Renderer& r) {
    if (r.render_ != this) return;
    r.render_ = nullptr;
    if (r.kind() == RendererKind::Mesh) {
        // A hole keeps the draw order; the next render closes it. Not yet merged: in the queue.
        if (r.slot_ < shownMeshes_.size() && shownMeshes_[r.slot_] == &r) {
            shownMeshes_[r.slot_] = nullptr;
            ++shownHoles_;
        } else if (r.slot_ < meshes_.size() && meshes_[r.slot_] == &r) {
            meshes_[r.slot_] = nullptr;
            ++meshHoles_;
        }
        return;
    }
    auto& list = listFor(r);
    if (r.slot_ < list.size() && list[r.slot_] == &r) {
        // The last entry fills the gap. Losing the order is harmless here because
        // buildQuadCommands() sorts particles and text itself. If the removed renderer is the last
        // one, it is copied onto itself and then dropped.
        list[r.slot_] = list.back();
        list[r.slot_]->slot_ = r.slot_;
        list.pop_back();
    }
}

void Render::add(Camera& c) {
    if (c.render_ == this) return;
    c.render_ = this;
    cameras_.push_back(&c);
}

void Render::remove(Camera& c) {
    if (c.render_ != this) return;
    // Cameras keep their order so "first on a tie" stays stable.
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
    c.render_ = nullptr;
}

void Render::render(Engine& /*engine*/) {
    stats_ = RenderStats{};
    settleMeshes();
    const FrameSize size = frameSize();
    const bool viewMoved = size.viewWidth != frame_.viewWidth || size.viewHeight != frame_.viewHeight;
    if (viewMoved && (frame_.viewWidth > 0 || size.scaled())) {
        // Formatted on the stack: the scale moves in a run's frames, which allocate nothing.
        char line[96];
        std::snprintf(line, sizeof(line), "render: the 3D view at %dx%d for a screen of %dx%d", size.viewWidth,
                      size.viewHeight, size.width, size.height);
        logInfo(line);
    }
    frame_ = size;
    if (backend_) backend_->beginFrame(frame_);

    drawOrder_.clear();
    for (Camera* c : cameras_) {
        if (c->isActiveAndEnabled()) drawOrder_.push_back(c);
    }
    // Insertion sort: stable, allocation-free, and there are only a few cameras.
    for (std::size_t i = 1; i < drawOrder_.size(); ++i) {
        for (std::size_t j = i; j > 0 && drawOrder_[j]->depth < drawOrder_[j - 1]->depth; --j) {
            std::swap(drawOrder_[j], drawOrder_[j - 1]);
        }
    }

    if (drawOrder_.empty()) {
        // No camera: still clear the screen so a stale frame does not linger.
        list_.clear();
        list_.view = ViewParams{};
        list_.view.viewport = PixelRect{0, 0, frame_.viewWidth, frame_.viewHeight};
        list_.view.settings = settings_;
        if (backend_) backend_->drawView(list_);
    }
    for (const Camera* c : drawOrder_) drawCamera(*c);
    once_.clear();
    preparedQuads_.clear();

    if (backend_) backend_->endFrame();
}

void Render::drawOnce(const Mesh& mesh, const Material& material, const Mat4& world) {
    if (mesh.indices.empty()) return;
    once_.push_back(OnceItem{&mesh, &material, world});
}

void Render::prepare(const Mesh& mesh, const Material& material) {
    // Every vertex at the origin: each triangle has no area, so none is rasterised.
    Mat4 point(0.0f);
    point[3][3] = 1.0f;
    drawOnce(mesh, material, point);
}

void Render::prepareQuads(const Material& material, const Texture* texture) {
    preparedQuads_.push_back(PreparedQuads{&material, texture});
}

void Render::drawCamera(const Camera& camera) {
    list_.clear();
    const Vec2 screen(static_cast<float>(width_), static_cast<float>(height_));
    ViewParams& v = list_.view;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix(camera.aspect(screen));
    v.viewProjection = v.projection * v.view;
    v.cameraPosition = camera.transform().position();
    v.viewport = toView(camera.pixelRect(screen), frame_);
    v.clearColor = camera.clearMode == ClearMode::Color;
    v.clearDepth = camera.clearMode != ClearMode::Nothing;
    v.clear = camera.clearColor;
    v.settings = settings_;

    // Where the fog is full and the view is cleared to the fog's colour, a fogged mesh wholly
    // past that distance would draw exactly the pixels already there.
    const Color& fc = settings_.fogColor;
    const bool fogHides = settings_.fog && v.clearColor && v.clear.r == fc.r && v.clear.g == fc.g && v.clear.b == fc.b;
    const float fogCull = fogHides ? settings_.fogStart + settings_.fogSpan() : std::numeric_limits<float>::infinity();
    buildMeshCommands(camera, v.viewProjection, fogCull);
    buildQuadCommands(camera, v.view);

    stats_.views += 1;
    stats_.drawCalls += static_cast<int>(list_.commands.size());
    for (const DrawCommand& cmd : list_.commands) {
        stats_.triangles += cmd.kind == DrawKind::Mesh ? static_cast<int>(cmd.mesh->triangleCount() * cmd.count)
                                                       : static_cast<int>(2 * cmd.count);
    }
    if (backend_) backend_->drawView(list_);
}

void Render::buildMeshCommands(const Camera& camera, const Mat4& viewProjection, float fogCull) {
    const Frustum frustum(viewProjection);
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    items_.clear();
    for (Renderer* r : meshes_) {
        auto* mr = static_cast<MeshRenderer*>(r);
        if (!mr->isActiveAndEnabled() || !layerVisible(camera, *mr)) continue;
        const Mesh* mesh = mr->mesh().get();
        if (!mesh || mesh->indices.empty()) continue;
        const Material* material = &materialOf(*mr);
        const Transform& t = mr->transform();
        const Mat4& world = t.localToWorld();
        const Bounds& b = mesh->bounds();
        if (mr->cullMesh_ != mesh || mr->cullTurn_ != t.turnVersion()) {
            mr->cullRadius_ = glm::length(b.extents()) * maxAxisScale(world);
            mr->cullMesh_ = mesh;
            mr->cullTurn_ = t.turnVersion();
        }
        const Vec3 center = Vec3(world * Vec4(b.center(), 1.0f));
        if (frustum.outside(center, mr->cullRadius_) ||
            (material->fog && glm::length(center - eye) - mr->cullRadius_ >= fogCull)) {
            ++stats_.culled;
            continue;
        }
        const float depth = glm::dot(center - eye, forward);
        items_.push_back(
            MeshItem{meshKey(*material, *mesh), material, mesh, &world, depth, std::uint32_t(items_.size())});
    }
    // The renderers are kept in draw order, so most frames the items already are too; a frame
    // that added, removed or re-dressed some sorts once and puts the renderers back in order.
    const auto byKey = [](const MeshItem& a, const MeshItem& b) { return a.key < b.key; };
    if (!std::is_sorted(items_.begin(), items_.end(), byKey)) {
        std::sort(items_.begin(), items_.end(), byKey);
        sortMeshRenderers();
    }
    // Put in their place by key, not sorted in: the renderers' own order stays settled.
    for (const OnceItem& o : once_) {
        const MeshItem item{meshKey(*o.material, *o.mesh), o.material, o.mesh, &o.world};
        items_.insert(std::upper_bound(items_.begin(), items_.end(), item, byKey), item);
    }
    stats_.objectsDrawn += static_cast<int>(items_.size());

    transparent_.clear();
    for (std::size_t i = 0; i < items_.size();) {
        const std::uint64_t group = materialGroup(items_[i].key);
        std::size_t j = i + 1;
        while (j < items_.size() && materialGroup(items_[j].key) == group) ++j;
        if (items_[i].key >> 63) {
            appendCommands(i, j, transparent_);
        } else {
            appendNearFirst(i, j);
        }
        i = j;
    }
}

// Items of one command: the same material and mesh (the key alone may join materials whose ids
// pass its width).
bool Render::sameDraw(const MeshItem& a, const MeshItem& b) { return a.material == b.material && a.mesh == b.mesh; }

void Render::appendCommands(std::size_t from, std::size_t to, std::vector<DrawCommand>& out) {
    for (std::size_t i = from; i < to;) {
        const std::size_t first = list_.instances.size();
        std::size_t j = i;
        for (; j < to && sameDraw(items_[j], items_[i]); ++j) list_.instances.push_back(*items_[j].world);
        out.push_back(DrawCommand{.kind = DrawKind::Mesh,
                                  .material = items_[i].material,
                                  .mesh = items_[i].mesh,
                                  .first = std::uint32_t(first),
                                  .count = std::uint32_t(j - i)});
        i = j;
    }
}

void Render::appendNearFirst(std::size_t from, std::size_t to) {
    // Equal depths keep the draw order, so they draw alike frame after frame.
    const auto nearer = [](const MeshItem& a, const MeshItem& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.seq < b.seq;
    };
    nearCommands_.clear();
    for (std::size_t i = from; i < to;) {
        const std::size_t first = list_.instances.size();
        std::size_t j = i + 1;
        while (j < to && sameDraw(items_[j], items_[i])) ++j;
        std::sort(items_.begin() + std::ptrdiff_t(i), items_.begin() + std::ptrdiff_t(j), nearer);
        for (std::size_t k = i; k < j; ++k) list_.instances.push_back(*items_[k].world);
        nearCommands_.push_back(NearCommand{items_[i].depth, DrawCommand{.kind = DrawKind::Mesh,
                                                                         .material = items_[i].material,
                                                                         .mesh = items_[i].mesh,
                                                                         .first = std::uint32_t(first),
                                                                         .count = std::uint32_t(j - i)}});
        i = j;
    }
    // Only the commands move; the instances they point at stay where they went in.
    std::sort(nearCommands_.begin(), nearCommands_.end(), [](const NearCommand& a, const NearCommand& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.command.first < b.command.first;
    });
    for (const NearCommand& n : nearCommands_) list_.commands.push_back(n.command);
}

void Render::buildQuadCommands(const Camera& camera, const Mat4& view) {
    // Room for every particle pool full: the list grows in the frame that made a pool, not in a
    // later quiet one whose burst happens to be the biggest yet.
    std::size_t room = 0;
    for (const Renderer* r : particles_) room += 4 * static_cast<std::size_t>(static_cast<const ParticleSystem*>(r)->maxParticles());
    for (const Renderer* r : texts_) room += 4 * static_cast<const TextMesh*>(r)->glyphCount();
    if (room > list_.quads.capacity()) list_.quads.reserve(std::max(room, 2 * list_.quads.capacity()));
    quadItems_.clear();
    for (Renderer* r : particles_) {
        const auto* ps = static_cast<const ParticleSystem*>(r);
        if (!ps->isActiveAndEnabled() || !layerVisible(camera, *ps) || ps->particleCount() == 0) continue;
        const Material* m = ps->material() ? ps->material().get() : &ParticleSystem::defaultMaterial();
        quadItems_.push_back(QuadItem{ps, m, nullptr, m->renderQueue});
    }
    for (Renderer* r : texts_) {
        const auto* tm = static_cast<const TextMesh*>(r);
        if (!tm->isActiveAndEnabled() || !layerVisible(camera, *tm) || tm->glyphCount() == 0) continue;
        const Material* m = tm->material() ? tm->material().get() : &TextMesh::defaultMaterial();
        quadItems_.push_back(QuadItem{tm, m, tm->fontTexture(), m->renderQueue});
    }
    // Text after particles at the same queue, so a score over a burst stays readable.
    std::sort(quadItems_.begin(), quadItems_.end(), [](const QuadItem& a, const QuadItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        const bool at = a.texture != nullptr, bt = b.texture != nullptr;
        if (at != bt) return !at;
        if (a.material != b.material) return a.material->id() < b.material->id();
        const std::uint64_t ta = a.texture ? a.texture->id() : 0, tb = b.texture ? b.texture->id() : 0;
        if (ta != tb) return ta < tb;
        return a.renderer->id() < b.renderer->id(); // a stable order from frame to frame
    });
    stats_.objectsDrawn += static_cast<int>(quadItems_.size());

    // Camera axes in world space, from the rows of the (z-flipped) view matrix; they meet every
    // particle.
    const Vec3 right = flushSubnormal(Vec3(view[0][0], view[1][0], view[2][0]));
    const Vec3 up = flushSubnormal(Vec3(view[0][1], view[1][1], view[2][1]));
    const Vec3 forward = flushSubnormal(-Vec3(view[0][2], view[1][2], view[2][2]));

    // Merge transparent mesh commands and quad commands by queue, meshes first on a tie.
    std::size_t ti = 0;
    auto flushMeshesUpTo = [&](int queue) {
        while (ti < transparent_.size() && transparent_[ti].material->renderQueue <= queue) {
            list_.commands.push_back(transparent_[ti++]);
        }
    };
    for (std::size_t i = 0; i < quadItems_.size();) {
        const QuadItem& head = quadItems_[i];
        flushMeshesUpTo(head.queue);
        DrawCommand cmd;
        cmd.kind = DrawKind::Quads;
        cmd.material = head.material;
        cmd.texture = head.texture;
        cmd.first = static_cast<std::uint32_t>(list_.quads.size() / 4);
        std::size_t j = i;
        for (; j < quadItems_.size() && quadItems_[j].material == head.material && quadItems_[j].texture == head.texture; ++j) {
            const Renderer* r = quadItems_[j].renderer;
            if (r->kind() == RendererKind::Particles) {
                const auto* ps = static_cast<const ParticleSystem*>(r);
                stats_.particles += static_cast<int>(ps->particleCount());
                ps->appendQuads(list_.quads, right, up, forward);
            } else {
                static_cast<const TextMesh*>(r)->appendQuads(list_.quads);
            }
        }
        cmd.count = static_cast<std::uint32_t>(list_.quads.size() / 4) - cmd.first;
        if (cmd.count > 0) list_.commands.push_back(cmd);
        i = j;
    }
    while (ti < transparent_.size()) list_.commands.push_back(transparent_[ti++]);
    for (const PreparedQuads& p : preparedQuads_) {
        // Four corners in one place: a quad with no area.
        DrawCommand cmd;
        cmd.kind = DrawKind::Quads;
        cmd.material = p.material;
        cmd.texture = p.texture;
        cmd.first = static_cast<std::uint32_t>(list_.quads.size() / 4);
        cmd.count = 1;
        list_.quads.insert(list_.quads.end(), 4, QuadVertex{});
        list_.commands.push_back(cmd);
    }
}

// Without a backend the output arguments are left untouched.
bool Render::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!backend_) {
        logError("readPixels: no render backend");
        return false;
    }
    return backend_->readPixels(rgba, width, height);
}

// Returns false both when pixels cannot be read and when the file cannot be written. Without a
// backend two log lines appear, one from readPixels() and one naming the path.
bool Render::screenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        logError("screenshot '" + path + "': the backend has no pixels");
        return false;
    }
    return writePng(path, rgba, w, h);
}

} // namespace eng
