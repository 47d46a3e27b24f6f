/*
 * Shortens the engine calls the template builders share. makeChild creates an object under a
 * parent, and the add helpers attach one component, configure it and return a reference, so a
 * builder can go on adjusting it. bindTemplate builds nothing itself: it pairs a name with a
 * callable that runs the builder later, when the template is asked for an object.
 */
#include "content/templates/object_kit.h"

#include "engine/audio/source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"

namespace Quarnel::Skyvane::Content {

eng::ObjectTemplate bindTemplate(std::string name, const Library& lib, TemplateBuilder build) {
    // The callable keeps the library's address, not a copy, so each object is built from the
    // library as it stands at that moment.
    const Library* l = &lib;
    return {std::move(name), [l, build](eng::Engine& e) -> eng::GameObject& { return build(e, *l); }};
}

eng::GameObject& makeChild(eng::Engine& e, eng::GameObject& parent, std::string name, const eng::Vec3& localPosition,
                           const eng::Vec3& localEulerDeg) {
    // The parent is given at creation, so the position and angles set next are relative to it.
    eng::GameObject& o = e.createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(localPosition);
    o.transform().setLocalEulerAngles(localEulerDeg);
    return o;
}

eng::MeshRenderer& addMesh(eng::GameObject& o, eng::MeshPtr mesh, eng::MaterialPtr material) {
    return o.addComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
}

eng::BoxCollider& addBox(eng::GameObject& o, const eng::Vec3& size, const eng::Vec3& center) {
    auto& c = o.addComponent<eng::BoxCollider>();
    c.setSize(size);
    c.setCenter(center);
    return c;
}

eng::SphereCollider& addSphere(eng::GameObject& o, float radius, bool trigger, const eng::Vec3& center) {
    auto& c = o.addComponent<eng::SphereCollider>();
    c.setRadius(radius);
    c.setTrigger(trigger);
    c.setCenter(center);
    return c;
}

eng::AudioSource& addSound(eng::GameObject& o, eng::ClipPtr clip, bool loop, bool playOnAwake, float volume) {
    auto& s = o.addComponent<eng::AudioSource>();
    s.setClip(std::move(clip));
    s.setLoop(loop);
    s.setVolume(volume);
    s.setPlayOnAwake(playOnAwake);
    return s;
}

} // namespace Quarnel::Skyvane::Content
