#pragma once
// Game objects: a transform, components, the hooks each one has, showing and hiding.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class Engine;

template <class T>
constexpr std::uint32_t hookMaskOf() {
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Component::*)()>) m |= kHookGui;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>) m |= kHookTrigger;
    return m;
}

template <class T>
constexpr std::uint32_t kindMaskOf() {
    if constexpr (requires { T::kKinds; }) {
        return T::kKinds;
    } else {
        return 0;
    }
}

// A scene object: a name, a tag, a transform, components, shown or hidden.
// Objects are owned by the engine; create them through Engine::createObject or a template.
class GameObject {
public:
    GameObject(Engine& engine, std::string_view name, std::uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ENG_POOLED_ALLOCATION

    Engine& engine() const { return *engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    const Handle& handle() const { return handle_; }
    // Creation order, unique for the engine's life.
    std::uint64_t id() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_.assign(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Hiding stops the hooks of this object and its children; showing runs enable (and the
    // wake-up and start hooks the first time).
    void setActive(bool active);
    // Pending destruction at the end of this frame.
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned), hookMaskOf<T>(), kindMaskOf<T>());
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children()) {
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents<T>(out);
        for (Transform* c : transform_.children()) c->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }
    // The ComponentKind bits of all its components, and the first component of a kind (null when
    // none): what a per-frame walk asks instead of getComponent.
    std::uint32_t componentKinds() const { return kinds_; }
    Component* firstOfKind(std::uint32_t kind) const {
        if (!(kinds_ & kind)) return nullptr;
        for (const auto& c : components_) {
            if (c->kinds() & kind) return c.get();
        }
        return nullptr;
    }

    // Calls `name` (with `arg` where the method takes one) on every component of this object
    // that answers it; logs when none does.
    bool sendMessage(std::string_view name, const MessageArg& arg = {});

private:
    friend class Engine;
    friend class Transform;
    void attach(std::unique_ptr<Component> c, std::uint32_t hooks, std::uint32_t kinds);
    void parentChanged();
    void refreshActive(bool parentActive);

    Engine* engine_;
    Handle handle_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    ComponentList components_;
    std::uint32_t kinds_ = 0; // components are never removed one by one, so this only grows
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyListed_ = false; // destroyed by name, not only with a parent
};

} // namespace eng
