/*
 * Keeps an object's components and its shown state in step with the engine. setActive and
 * parentChanged both pass the parent's state to refreshActive, which combines it with the object's
 * own flag, caches the result and carries a change down the tree.
 */
#include "engine/core/object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t id)
    : engine_(&engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> c, std::uint32_t hooks, std::uint32_t kinds) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.hooks_ = hooks;
    ref.kinds_ = kinds;
    kinds_ |= kinds;
    components_.push_back(std::move(c));
    // Comes last, so the engine receives a component whose owner and masks are set and which is
    // already stored.
    engine_->registerComponent(ref);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::parentChanged() {
    const Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend only on this result, so an unchanged one ends the walk: toggling an object
    // under a hidden parent touches nothing below it.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (const auto& c : components_) c->refreshRuns();
    if (now) {
        engine_->objectActivated(*this);
    } else {
        engine_->objectDeactivated(*this);
    }
    for (Transform* c : transform_.children()) c->gameObject().refreshActive(now);
}

bool GameObject::sendMessage(std::string_view name, const MessageArg& arg) {
    bool answered = false;
    // Indexed, with size() read on each pass, because a called component may add another and
    // reallocate the vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.answers(name)) {
            c.call(name, arg);
            answered = true;
        }
    }
    if (!answered) {
        logError("object '" + name_ + "' has no component that answers '" + std::string(name) + "'");
    }
    return answered;
}

} // namespace eng
