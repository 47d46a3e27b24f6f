#include "engine/core/engine.h"

// Index: each section starts at its "// ---- Name" line; the contract they keep is at the top of
// engine.h.
//   (top)               construction, teardown, module<M>() on a missing module
//   Objects             create, instantiate, destroy, find, build scopes
//   Component lifecycle registration, wake-up, show and hide, enable, the start pass
//   Scenes              load requests, unloading
//   Delayed calls       invoke, cancel, due timers, broadcast
//   Destruction         the end-of-frame pass over pending objects and their subtrees
//   Frames              frame, runFrame: the order of one frame

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace eng {

namespace {
// Delayed calls due within this much of the current run time count as due, so a call
// 0.1 s ahead is not pushed a frame late by rounding of summed frame times.
constexpr double kTimerSlack = 1e-6;

// A broken contract in the caller: say what, on stderr too (tests may silence the log's echo),
// and stop before anything runs on a bad state.
[[noreturn]] void stop(const std::string& why) {
    logError(why);
    std::fprintf(stderr, "stopped: %s\n", why.c_str());
    std::fflush(stderr);
    std::abort();
}

template <class T>
void eraseNulls(std::vector<T*>& v) {
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}
} // namespace

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(clock ? std::move(clock) : std::make_unique<FixedClock>()) {
    // Room for a busy frame up front, so the first busy frames of a run do not grow them.
    dying_.reserve(256);
    deadIds_.reserve(1024);
    readyTimers_.reserve(32);
    pendingDestroy_.reserve(256);
    timers_.reserve(256);
    // A run's crowd: a few thousand objects, most with a hook or two. A larger one still works,
    // growing its lists in the frame that first meets it.
    objects_.reserve(4096);
    for (auto* list : {&updaters_, &lateUpdaters_, &guiDrawers_}) list->reserve(4096);
}

Engine::~Engine() {
    // Objects go first, while the modules their hooks talk to still exist.
    for (const auto& o : objects_.items()) destroy(*o);
    destroyPending();
    timers_.clear();
    for (auto& list : stageModules_) list.clear();
    while (!modules_.empty()) modules_.pop_back();
}

void Engine::missingModule(std::string_view type) {
    stop("Engine::module<" + std::string(type) + ">(): no such module was added; use findModule where it is optional");
}

// ---- Objects ------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string_view name, Transform* parent) {
    const std::uint64_t id = nextObjectId_++;
    objects_.push(std::make_unique<GameObject>(*this, name, id), id);
    GameObject& o = *objects_.items().back();
    if (parent) o.transform().setParent(parent, false);
    return o;
}

GameObject& Engine::instantiate(const ObjectTemplate& t) {
    beginBuild();
    GameObject& o = t.build(*this);
    endBuild();
    return o;
}

GameObject& Engine::instantiate(const ObjectTemplate& t, const Vec3& position, const Quat& rotation) {
    beginBuild();
    GameObject& o = t.build(*this);
    o.transform().setPositionAndRotation(position, rotation);
    endBuild();
    return o;
}

GameObject& Engine::instantiate(const ObjectTemplate& t, Transform& parent) {
    beginBuild();
    GameObject& o = t.build(*this);
    o.transform().setParent(&parent, false);
    endBuild();
    return o;
}

void Engine::destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    object.destroyListed_ = true;
    pendingDestroy_.push_back(&object);
}

void Engine::destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) {
        destroy(object);
        return;
    }
    Timer t;
    t.destroyTarget.reset(&object);
    t.due = time_.time + delay;
    t.seq = timerSeq_++;
    auto at = std::upper_bound(timers_.begin(), timers_.end(), t.due,
                               [](double due, const Timer& x) { return due < x.due; });
    timers_.insert(at, std::move(t));
}

GameObject* Engine::find(std::string_view name) const {
    for (const auto& o : objects_.items()) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    }
    return nullptr;
}

void Engine::beginBuild() { ++buildDepth_; }

void Engine::endBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Wake-up hooks may instantiate more; those wake in their own build, so take this batch out.
    std::vector<Component*> batch;
    batch.swap(pendingAwake_);
    for (Component* c : batch) {
        if (!c->owner_->destroyed_ && c->owner_->activeInHierarchy_) wakeComponent(*c);
    }
    batch.clear();
    if (pendingAwake_.empty()) pendingAwake_.swap(batch); // keep the capacity
}

// ---- Component lifecycle --------------------------------------------------------------------

void Engine::registerComponent(Component& c) {
    static std::uint64_t nextId = 1;
    c.id_ = nextId++;
    if (c.hooks_ & kHookUpdate) updaters_.push(&c, c.id_);
    if (c.hooks_ & kHookLateUpdate) lateUpdaters_.push(&c, c.id_);
    if (c.hooks_ & kHookGui) guiDrawers_.push(&c, c.id_);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
    } else if (c.owner_->activeInHierarchy_) {
        wakeComponent(c);
    }
}

void Engine::wakeComponent(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
    if (!c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Engine::objectActivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            if (buildDepth_ > 0) {
                pendingAwake_.push_back(&c);
            } else {
                wakeComponent(c);
            }
        } else if (c.enabled_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.onEnable();
        }
    }
}

void Engine::objectDeactivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.awoken_ && c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.onDisable();
        }
    }
}

void Engine::componentEnabled(Component& c, bool enabled) {
    if (!c.awoken_ || !c.owner_->activeInHierarchy_) return;
    if (enabled && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
    } else if (!enabled && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void Engine::startPass() {
    // Start hooks may instantiate; those join this pass, so the size is re-read every step.
    bool any = false;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        if (c->started_) {
            pendingStart_[i] = nullptr;
            any = true;
            continue;
        }
        if (!c->enabled_ || !c->owner_->activeInHierarchy_) continue; // waits until shown
        c->started_ = true;
        c->refreshRuns();
        c->startQueued_ = false;
        pendingStart_[i] = nullptr;
        any = true;
        c->start();
    }
    if (any) eraseNulls(pendingStart_);
}

// ---- Scenes ---------------------------------------------------------------------------------

void Engine::loadScene(std::string_view name) {
    if (!scenes_.has(name)) {
        logError("no scene named '" + std::string(name) + "'");
        return;
    }
    pendingScene_ = std::string(name);
}

void Engine::unloadScene() {
    forStage(ModuleStage::SceneUnloading, [this](Module& m) { m.sceneUnloading(*this); });
    for (const auto& o : objects_.items()) destroy(*o);
    destroyPending();
    timers_.clear();
}

// ---- Delayed calls --------------------------------------------------------------------------

void Engine::invoke(Component& target, std::string_view name, float delay) {
    Timer t;
    t.target.reset(&target);
    t.name = std::string(name);
    t.due = time_.time + std::max(0.0f, delay);
    t.seq = timerSeq_++;
    auto at = std::upper_bound(timers_.begin(), timers_.end(), t.due,
                               [](double due, const Timer& x) { return due < x.due; });
    timers_.insert(at, std::move(t));
}

void Engine::cancelInvokes(const Component& target) {
    std::erase_if(timers_, [&](const Timer& t) { return t.target.get() == &target; });
}

void Engine::runDueTimers() {
    std::size_t due = 0;
    while (due < timers_.size() && timers_[due].due <= time_.time + kTimerSlack) ++due;
    if (due == 0) return;
    // Calls may schedule more; those wait for a later frame.
    std::vector<Timer> ready;
    ready.swap(readyTimers_); // reuse the capacity; a nested frame cannot happen, but stay safe
    ready.assign(std::make_move_iterator(timers_.begin()),
                 std::make_move_iterator(timers_.begin() + static_cast<std::ptrdiff_t>(due)));
    timers_.erase(timers_.begin(), timers_.begin() + static_cast<std::ptrdiff_t>(due));
    for (Timer& t : ready) {
        if (GameObject* o = t.destroyTarget.get()) {
            destroy(*o);
        } else if (Component* c = t.target.get()) {
            // Hidden objects still get their calls; only destruction drops them.
            if (!c->owner_->destroyed_) c->call(t.name);
        }
    }
    ready.clear();
    readyTimers_.swap(ready);
}

void Engine::broadcast(std::string_view name, const MessageArg& arg, Recipients to) {
    const bool disabledToo = to == Recipients::EveryComponent;
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.activeInHierarchy_) continue;
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (c.awoken_ && (c.enabled_ || disabledToo) && c.answers(name)) c.call(name, arg);
        }
    }
}

// ---- Destruction ----------------------------------------------------------------------------

void Engine::destroyPending() {
    if (pendingDestroy_.empty()) return;
    // Hooks may destroy more objects; they join this pass.
    std::vector<GameObject*>& dying = dying_;
    dying.clear();
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        GameObject* root = pendingDestroy_[i];
        std::size_t first = dying.size();
        dying.push_back(root);
        for (std::size_t k = first; k < dying.size(); ++k) {
            for (Transform* c : dying[k]->transform_.children()) {
                GameObject& child = c->gameObject();
                // A child destroyed on its own is already listed.
                if (child.destroyListed_) continue;
                child.destroyed_ = true;
                dying.push_back(&child);
            }
        }
        for (std::size_t k = first; k < dying.size(); ++k) {
            GameObject& o = *dying[k];
            for (std::size_t j = 0; j < o.components_.size(); ++j) {
                Component& c = *o.components_[j];
                if (c.awoken_ && c.enabledCalled_) {
                    c.enabledCalled_ = false;
                    c.onDisable();
                }
            }
            for (std::size_t j = 0; j < o.components_.size(); ++j) {
                Component& c = *o.components_[j];
                if (c.awoken_) c.onDestroy();
            }
        }
    }
    pendingDestroy_.clear();

    // The lists drop the dying by id, without reading each of their (mostly surviving) entries.
    std::vector<std::uint64_t>& dead = deadIds_;
    dead.clear();
    for (GameObject* o : dying) {
        for (const auto& c : o->components_) dead.push_back(c->id_);
    }
    std::sort(dead.begin(), dead.end());
    updaters_.remove(dead);
    lateUpdaters_.remove(dead);
    guiDrawers_.remove(dead);
    auto gone = [](Component* c) { return c->owner_->destroyed_; };
    std::erase_if(pendingStart_, [](Component* c) { return c && c->owner_->destroyed_; });
    std::erase_if(pendingAwake_, gone);

    // Cut each dying subtree from a surviving parent, then free everything at once.
    for (GameObject* o : dying) {
        Transform* p = o->transform_.parent();
        if (p && !p->gameObject().destroyed_) p->detachChild(&o->transform_);
    }
    dead.clear();
    for (GameObject* o : dying) dead.push_back(o->id_);
    std::sort(dead.begin(), dead.end());
    objects_.remove(dead);
    dying.clear();
}

// ---- Frames ---------------------------------------------------------------------------------

std::unique_ptr<Clock> Engine::replaceClock(std::unique_ptr<Clock> clock) {
    if (!clock) stop("Engine::replaceClock() was handed no clock");
    std::swap(clock, clock_);
    return clock;
}

void Engine::setRunTime(double time) {
    if (inFrame_) stop("Engine::setRunTime() called inside a frame; the run time moves only between frames");
    time_.time = time;
}

void Engine::frame() { runFrame(clock_->nextFrameTime()); }
void Engine::frame(float dt) { runFrame(dt); }
void Engine::runFrames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

// The hooks run on components scattered over the heap, and most of them move their object: in a
// large scene each is a cache miss or three. While one runs, the component some entries ahead
// is fetched, and the transform of the one half as far ahead (its component has arrived by then).
template <void (Component::*Hook)()>
void Engine::runHooks(const IdOrderedList<Component*>& list) {
    constexpr std::size_t kAhead = 8;
    // New components join at the end; they are started, and so called, next frame.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            const char* c = reinterpret_cast<const char*>(list[i + kAhead]);
            __builtin_prefetch(c);
            __builtin_prefetch(c + 64); // a small component may straddle two lines
        }
        if (i + kAhead / 2 < n) {
            const char* t = reinterpret_cast<const char*>(&list[i + kAhead / 2]->owner_->transform_);
            // Every line the part a move touches overlaps, wherever it starts.
            for (std::size_t at = 0; at < Transform::kMoveBytes + 63; at += 64) __builtin_prefetch(t + at);
        }
        if (i + kAhead / 4 < n) {
            // And what watches that transform (a collider told of the move), by now in reach.
            if (const TransformWatcher* w = list[i + kAhead / 4]->owner_->transform_.watchers_) {
                const char* p = reinterpret_cast<const char*>(w);
                __builtin_prefetch(p);
                __builtin_prefetch(p + 64);
            }
        }
        Component* c = list[i];
        if (c->runs_) (c->*Hook)();
    }
}

void Engine::runFrame(double dt) {
    if (inFrame_) stop("Engine::frame() called inside a frame (from a hook or a module); frames do not nest");
    inFrame_ = true;
    if (timeHeld_) dt = 0.0;
    time_.deltaTime = static_cast<float>(dt);
    time_.time += dt;
    ++time_.frameCount;

    forStage(ModuleStage::FrameBegin, [this](Module& m) { m.frameBegin(*this); });

    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        unloadScene();
        activeScene_ = name;
        if (const SceneRegistry::Builder* build = scenes_.find(name)) {
            beginBuild();
            (*build)(*this);
            endBuild();
        }
    }

    startPass();

    runHooks<&Component::update>(updaters_);

    runDueTimers();

    runHooks<&Component::lateUpdate>(lateUpdaters_);

    forStage(ModuleStage::Trigger, [this](Module& m) { m.triggerStage(*this); });

    forStage(ModuleStage::GuiBegin, [this](Module& m) { m.guiBegin(*this); });
    runHooks<&Component::onGUI>(guiDrawers_);
    forStage(ModuleStage::GuiEnd, [this](Module& m) { m.guiEnd(*this); });

    destroyPending();

    forStage(ModuleStage::Render, [this](Module& m) { m.render(*this); });
    forStage(ModuleStage::FrameEnd, [this](Module& m) { m.frameEnd(*this); });
    inFrame_ = false;
}

} // namespace eng
