#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/core/ref.h"

namespace eng {

class Engine;
class GameObject;
class Transform;
class Component;
class Collider;

// A name a component answers, for delayed calls and notifications.
struct Message {
    const char* name;
    void (*call)(Component&);
};

template <class T>
struct MemberClass;
template <class C, class R>
struct MemberClass<R (C::*)()> {
    using type = C;
};

// message<&Class::Method>("Name") builds a table entry for a no-argument member function.
template <auto Method>
constexpr Message message(const char* name) {
    using C = typename MemberClass<decltype(Method)>::type;
    return Message{name, [](Component& c) { (static_cast<C&>(c).*Method)(); }};
}

// Hooks a class overrides, found at compile time so the engine calls only those.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookGui = 1u << 2,
    kHookTrigger = 1u << 3,
};

// Behaviour attached to a scene object. Hooks run in the order the engine documents
// (engine/core/engine.h); overrides must be public so the engine can see which exist.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const Handle& handle() const { return handle_; }
    // Creation order across all components, unique for the engine's life.
    std::uint64_t id() const { return id_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is shown, and not being destroyed.
    bool isActiveAndEnabled() const;
    // Overrides onTriggerEnter, so physics calls it on trigger contacts.
    bool wantsTriggerEvents() const { return (hooks_ & kHookTrigger) != 0; }

    // Calls the message `name` of this component after `delay` seconds of run time.
    void invoke(std::string_view name, float delay);
    void cancelInvoke();
    // The names this class answers; an unknown name is logged as an error.
    virtual std::span<const Message> messages() const { return {}; }
    // Calls `name` now; false (and a log line) when this component does not answer it.
    bool call(std::string_view name);
    bool answers(std::string_view name) const;

    // Hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    Handle handle_;
    std::uint64_t id_ = 0;
    std::uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false; // onEnable ran more recently than onDisable
};

} // namespace eng
