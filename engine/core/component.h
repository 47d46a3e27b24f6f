#pragma once
// Components, their hooks and the notifications they answer by name.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/block_pool.h"
#include "engine/core/ref.h"

namespace eng {

class Engine;
class GameObject;
class Transform;
class Component;
class Collider;

// The one argument a notification may carry: nothing, a whole number (enumerations travel as
// their value), a float, a flag or a text that lives for the call.
class MessageArg {
public:
    enum class Kind : std::uint8_t { None, Int, Float, Bool, Text };

    MessageArg() = default;
    MessageArg(int v) : kind_(Kind::Int), int_(v) {}
    MessageArg(float v) : kind_(Kind::Float), float_(v) {}
    MessageArg(double v) : kind_(Kind::Float), float_(static_cast<float>(v)) {}
    MessageArg(bool v) : kind_(Kind::Bool), bool_(v) {}
    MessageArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    MessageArg(const char* v) : kind_(Kind::Text), text_(v) {}
    MessageArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    template <class E>
        requires std::is_enum_v<E>
    MessageArg(E v) : kind_(Kind::Int), int_(static_cast<int>(v)) {}

    Kind kind() const { return kind_; }
    bool empty() const { return kind_ == Kind::None; }
    // The argument as a T; false when its kind does not fit (an int fits a float, not back).
    template <class T>
    bool to(T& out) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (kind_ != Kind::Bool) return false;
            out = bool_;
        } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
            if (kind_ != Kind::Int) return false;
            out = static_cast<T>(int_);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (kind_ == Kind::Float) out = static_cast<T>(float_);
            else if (kind_ == Kind::Int) out = static_cast<T>(int_);
            else return false;
        } else {
            static_assert(std::is_same_v<T, std::string_view>, "a message argument is int, float, bool, text or enum");
            if (kind_ != Kind::Text) return false;
            out = text_;
        }
        return true;
    }

private:
    Kind kind_ = Kind::None;
    int int_ = 0;
    float float_ = 0.0f;
    bool bool_ = false;
    std::string_view text_;
};

// A name a component answers, for delayed calls and notifications. `call` returns false when the
// argument does not fit the method (the caller logs it).
struct Message {
    const char* name;
    bool (*call)(Component&, const MessageArg&);
    bool takesArgument = false;
};

template <class T>
struct MemberClass;
template <class C, class R>
struct MemberClass<R (C::*)()> {
    using type = C;
    using arg = void;
};
template <class C, class R, class A>
struct MemberClass<R (C::*)(A)> {
    using type = C;
    using arg = std::remove_cvref_t<A>;
};

// message<&Class::Method>("Name") builds a table entry for a member function with no argument
// or one (int, float, bool, std::string_view or an enumeration). A method without one ignores
// an argument sent along; a method with one is not called without a fitting one.
template <auto Method>
constexpr Message message(const char* name) {
    using Info = MemberClass<decltype(Method)>;
    using C = typename Info::type;
    using A = typename Info::arg;
    if constexpr (std::is_void_v<A>) {
        return Message{name, [](Component& c, const MessageArg&) {
                           (static_cast<C&>(c).*Method)();
                           return true;
                       }};
    } else {
        return Message{name,
                       [](Component& c, const MessageArg& arg) {
                           A value{};
                           if (!arg.to(value)) return false;
                           (static_cast<C&>(c).*Method)(value);
                           return true;
                       },
                       true};
    }
}

// Hooks a class overrides, found at compile time so the engine calls only those.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookGui = 1u << 2,
    kHookTrigger = 1u << 3,
};

// Kinds of component that a per-frame walk looks for: a class declares its kinds in a
// `static constexpr std::uint32_t kKinds` (inherited by its subclasses), found at compile time like
// the hooks, so the walk finds them by mask instead of dynamic_cast. One list for every layer.
enum ComponentKind : std::uint32_t {
    kKindRectTransform = 1u << 0,
    kKindGraphic = 1u << 1,
    kKindButton = 1u << 2,
    kKindCanvas = 1u << 3,
    kKindCanvasGroup = 1u << 4,
    kKindGridLayout = 1u << 5,
};

// Behaviour attached to a scene object. Hooks run in the order the engine documents
// (engine/core/engine.h); overrides must be public so the engine can see which exist.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components come and go with every spawn: their memory is recycled.
    ENG_POOLED_ALLOCATION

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
    // The ComponentKind bits its class declares.
    std::uint32_t kinds() const { return kinds_; }

    // Calls the message `name` of this component after `delay` seconds of run time.
    void invoke(std::string_view name, float delay);
    void cancelInvoke();
    // The names this class answers; an unknown name is logged as an error.
    virtual std::span<const Message> messages() const { return {}; }
    // Calls `name` now, with `arg` for a method that takes one; false (and a log line) when this
    // component does not answer it or the argument does not fit.
    bool call(std::string_view name, const MessageArg& arg = {});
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
    std::uint32_t kinds_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false; // onEnable ran more recently than onDisable
    // started_ && enabled_ && the object is shown: what the frame's hook loops ask, kept here so
    // they read this component's first cache line and not its object's.
    bool runs_ = false;
    void refreshRuns();
};

} // namespace eng
