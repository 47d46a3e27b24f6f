/*
 * Builds and tears down game objects, passes their components to the engine, and carries
 * visibility changes and messages to them. A name's storage is drawn from a shared pool on
 * construction and offered back on destruction. Both setActive and parentChanged feed the parent's
 * effective state into refreshActive, which walks down the child transforms. An object counts as
 * active only when its own flag and those of all its ancestors are set.
 */
#include "engine/core/object.h"

#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// Names longer than the short-string length keep their storage when their object goes, and the
// next long name takes it over: spawned effects are named like "PickupGoldEffect". When none is
// spare, a batch is made, so a growing crowd reaches the heap once in a while, not each time.
class SpareNames {
public:
    // Searches from the back for a spare with enough room; a name that fits the short-string
    // buffer never takes the lock.
    std::string take(std::string_view name) {
        std::string s;
        if (name.size() > s.capacity()) {
            const std::lock_guard<std::mutex> hold(lock_);
            for (std::size_t i = spares_.size(); i-- > 0;) {
                if (spares_[i].capacity() >= name.size()) {
                    s = std::move(spares_[i]);
                    spares_[i] = std::move(spares_.back());
                    spares_.pop_back();
                    break;
                }
            }
            if (s.capacity() < name.size()) {
                // Rounds up to one less than a multiple of 32: a 40-character name gets room for
                // 63, a 31-character one exactly 31.
                const std::size_t room = (name.size() + kRoomStep) / kRoomStep * kRoomStep - 1;
                // Starts at 1 because `s` itself is one of the batch's 16 buffers.
                for (std::size_t i = 1; i < kBatch && spares_.size() < kKept; ++i) spares_.emplace_back().reserve(room);
                s.reserve(room);
            }
        }
        s.assign(name);
        return s;
    }
    void give(std::string& s) {
        if (s.capacity() <= std::string().capacity()) return;
        const std::lock_guard<std::mutex> hold(lock_);
        if (spares_.size() < kKept) spares_.push_back(std::move(s));
    }

private:
    static constexpr std::size_t kKept = 256;
    static constexpr std::size_t kBatch = 16;
    static constexpr std::size_t kRoomStep = 32;
    std::mutex lock_;
    std::vector<std::string> spares_ = [] {
        std::vector<std::string> v;
        v.reserve(kKept);
        return v;
    }();
};
// Never destroyed: an object held by another static may go after it would have.
SpareNames& spareNames() {
    static SpareNames* s = new SpareNames;
    return *s;
}
} // namespace

GameObject::GameObject(Engine& engine, std::string_view name, std::uint64_t id)
    : engine_(&engine), id_(id), name_(spareNames().take(name)), transform_(*this) {}

GameObject::~GameObject() { spareNames().give(name_); }

void GameObject::attach(std::unique_ptr<Component> c, std::uint32_t hooks, std::uint32_t kinds) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.hooks_ = hooks;
    ref.kinds_ = kinds;
    kinds_ |= kinds;
    components_.push_back(std::move(c));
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

// Stops where the effective state stays the same: a child whose own flag is off remains hidden
// when its parent is shown, so its whole subtree is skipped. Otherwise the components refresh
// first, then the engine is told, then the children follow.
void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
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
    // Goes by index and rereads the size, so a call that adds a component doesn't break the loop;
    // the new one is asked too.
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
