#pragma once
// Materials: how a surface is shaded and blended.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/resource_id.h"
#include "engine/render/texture.h"

namespace eng {

enum class BlendMode {
    Opaque,   // depth write, drawn first
    Alpha,    // src * a + dst * (1 - a), no depth write
    Additive, // src * a + dst, no depth write; fades to black in the fog
};

// How a surface looks. Shared by every renderer that holds it (a change shows on all of them);
// clone() gives a renderer its own copy. Renderers batch by material, so fewer materials mean
// fewer draw calls.
class Material {
public:
    Material() = default;
    explicit Material(const Color& c, std::shared_ptr<const Texture> texture = nullptr)
        : color(c), mainTexture(std::move(texture)) {}

    std::string name;
    Color color;
    std::shared_ptr<const Texture> mainTexture; // none samples as white
    Vec2 mainTextureOffset{0.0f};
    Vec2 mainTextureScale{1.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f}; // added after lighting (rgb)
    bool unlit = false;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    bool fog = true;
    // Draw order within the opaque or the transparent pass: lower first.
    int renderQueue = 0;

    bool transparent() const { return blend != BlendMode::Opaque; }
    std::uint64_t id() const { return id_.value(); }
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }

private:
    ResourceId id_;
};

using MaterialPtr = std::shared_ptr<Material>;

inline std::shared_ptr<Material> makeMaterial(const Color& c, std::shared_ptr<const Texture> texture = nullptr) {
    return std::make_shared<Material>(c, std::move(texture));
}

} // namespace eng
