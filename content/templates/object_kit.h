#pragma once
// Short forms for the pieces every template is made of.
#include <string>

#include "engine/audio/clip.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {
class AudioSource;
class BoxCollider;
class MeshRenderer;
class SphereCollider;
} // namespace eng

namespace Quarnel::Skyvane::Content {
class Library;

// A template named `name` that runs `build` with the library, which outlives every object it makes.
using TemplateBuilder = eng::GameObject& (*)(eng::Engine&, const Library&);
eng::ObjectTemplate bindTemplate(std::string name, const Library& lib, TemplateBuilder build);

eng::GameObject& makeChild(eng::Engine& e, eng::GameObject& parent, std::string name,
                           const eng::Vec3& localPosition = eng::Vec3(0.0f),
                           const eng::Vec3& localEulerDeg = eng::Vec3(0.0f));
eng::MeshRenderer& addMesh(eng::GameObject& o, eng::MeshPtr mesh, eng::MaterialPtr material);
eng::BoxCollider& addBox(eng::GameObject& o, const eng::Vec3& size, const eng::Vec3& center = eng::Vec3(0.0f));
eng::SphereCollider& addSphere(eng::GameObject& o, float radius, bool trigger,
                               const eng::Vec3& center = eng::Vec3(0.0f));
eng::AudioSource& addSound(eng::GameObject& o, eng::ClipPtr clip, bool loop, bool playOnAwake, float volume = 1.0f);

} // namespace Quarnel::Skyvane::Content
