#pragma once
// The engine core: who owns what, the lifecycle of objects and the order of a frame.
//
// Ownership
//   Engine owns every GameObject (in creation order) and its modules; a GameObject owns its
//   Transform and its Components. SharedAssets live as long as the Engine, across scenes.
//   Game code holds objects by raw pointer only within a frame; across frames it uses Ref<T>,
//   which reads as null once the object is destroyed.
//
// Lifecycle
//   - Scene load: the scene builder makes its objects; then every wake-up hook (awake, then
//     onEnable) of the active objects runs in creation order; then, before the first frame
//     hook, every start hook.
//   - Instantiating a template builds the object tree and runs its wake-up hooks at once
//     (after the builder returns). Its start hook runs in the next start pass: one made by a
//     start hook is started in the same pass; one made by a frame hook is started in the next
//     frame's start pass and gets its first frame hook then. Start hooks run in creation order.
//   - An object that starts hidden gets awake, onEnable and start the first time it is shown.
//     Hiding runs onDisable and stops its hooks; showing again runs onEnable, not start.
//   - Destruction is deferred to the end of the frame: the rest of the frame still runs;
//     a destroyed parent takes its children with it (onDisable, then onDestroy).
//
// One frame (Engine::frame)
//   1. time step            2. modules: frameBegin (input)    3. pending scene load
//   4. pending start hooks  5. frame hooks (update)           6. due delayed calls
//   7. late frame hooks     8. modules: triggerStage (trigger contacts)
//   9. immediate-mode draw hooks (onGUI, between guiBegin and guiEnd)
//  10. deferred destruction 11. modules: render              12. modules: frameEnd
//   A frame never starts inside another (from a hook or a module): that is a fault, logged,
//   and the process stops.
//
// Teardown (~Engine)
//   Objects go first, while every module their hooks talk to still exists: each gets onDisable
//   and onDestroy as in deferred destruction, and pending delayed calls are dropped. Then the
//   modules are destroyed in reverse order of addition, so a module may use those added before
//   it up to and in its own destructor: the window platform, added after the renderer and the
//   UI, frees their GL parts there while its context is still current.
//
// Modules
//   findModule<M>() is null when no module of that type was added; module<M>() is for modules
//   the caller cannot work without, and on a missing one it logs the type and stops the process.
//
// Delayed calls and notifications go by name through each class's message table
// (Component::messages); a name the component does not answer is logged as an error.
// A notification (broadcast, sendMessage, call) may carry one argument (MessageArg).
// A delayed call runs when due even if its object is hidden at that moment (a notice hidden
// 3 s later, an entrance waiting for its delay); it is dropped only when its object was
// destroyed (or its scene unloaded) before it fell due.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/id_ordered_list.h"
#include "engine/core/module.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace eng {

class Engine {
public:
    // Without a clock the engine steps a fixed 1/60 s per frame.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- Modules -------------------------------------------------------------------------
    template <class M, class... Args>
    M& addModule(Args&&... args) {
        auto m = std::make_unique<M>(std::forward<Args>(args)...);
        M& ref = *m;
        const std::size_t i = detail::moduleIndex<M>();
        if (moduleSlots_.size() <= i) moduleSlots_.resize(i + 1, nullptr);
        moduleSlots_[i] = m.get();
        constexpr std::uint32_t stages = stageMaskOf<M>();
        for (std::size_t s = 0; s < stageModules_.size(); ++s) {
            if (stages & (1u << s)) stageModules_[s].push_back(m.get());
        }
        modules_.push_back(std::move(m));
        moduleNames_.push_back(detail::typeName<M>());
        return ref;
    }
    // The added modules' type names ("eng::Input"), in order of addition.
    const std::vector<std::string_view>& moduleNames() const { return moduleNames_; }
    // Registers `m` also under the interface type I (e.g. a backend under its interface).
    template <class I>
    void exposeModule(I& m) {
        const std::size_t i = detail::moduleIndex<I>();
        if (moduleSlots_.size() <= i) moduleSlots_.resize(i + 1, nullptr);
        moduleSlots_[i] = &m;
    }
    template <class M>
    M* findModule() const {
        const std::size_t i = detail::moduleIndex<M>();
        return i < moduleSlots_.size() ? static_cast<M*>(moduleSlots_[i]) : nullptr;
    }
    template <class M>
    M& module() const {
        if (M* m = findModule<M>()) return *m;
        missingModule(detail::typeName<M>());
    }

    // ---- Objects -------------------------------------------------------------------------
    GameObject& createObject(std::string_view name = "GameObject", Transform* parent = nullptr);
    GameObject& instantiate(const ObjectTemplate& t);
    GameObject& instantiate(const ObjectTemplate& t, const Vec3& position, const Quat& rotation);
    GameObject& instantiate(const ObjectTemplate& t, Transform& parent);
    // Marks the object (and its children) for destruction at the end of the frame.
    void destroy(GameObject& object);
    // Destroys it once `delay` seconds of run time have passed.
    void destroy(GameObject& object, float delay);
    // First live root-or-child object with this name, in creation order.
    GameObject* find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_.items(); }
    std::size_t objectCount() const { return objects_.size(); }
    // Some component overrides the immediate-mode draw hook.
    bool hasGuiHooks() const { return !guiDrawers_.empty(); }

    // While a build is open (nested scopes allowed), wake-up hooks of new objects wait until
    // the outermost scope closes; scene and template builders run inside one.
    void beginBuild();
    void endBuild();

    // ---- Scenes --------------------------------------------------------------------------
    SceneRegistry& scenes() { return scenes_; }
    // Loads the scene at the start of the next frame. An unknown name is logged and ignored.
    void loadScene(std::string_view name);
    const std::string& activeScene() const { return activeScene_; }
    // The scene the next frame loads; empty when none is asked for.
    const std::string& pendingScene() const { return pendingScene_; }

    // ---- Shared state --------------------------------------------------------------------
    SharedAssets& assets() { return assets_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Clock& clock() { return *clock_; }
    // Puts another clock in (one that wraps the old, which it is handed back); null is refused.
    std::unique_ptr<Clock> replaceClock(std::unique_ptr<Clock> clock);
    // Sets the run time the next frame adds its step to: a run played again starts from the
    // run time it first started at, so every comparison with it falls the same way. Only
    // between frames.
    void setRunTime(double time);

    // ---- Delayed calls and notifications ---------------------------------------------------
    void invoke(Component& target, std::string_view name, float delay);
    void cancelInvokes(const Component& target);
    // Calls `name` (with `arg` where the method takes one) on every live component of every shown
    // object that answers it, in creation order: a notification, delivered at once. Disabled
    // components are skipped unless `to` is Recipients::EveryComponent.
    enum class Recipients { Enabled, EveryComponent };
    void broadcast(std::string_view name, const MessageArg& arg = {}, Recipients to = Recipients::Enabled);

    // ---- Frames --------------------------------------------------------------------------
    void frame();
    // One frame of exactly `dt` seconds, whatever the clock says.
    void frame(float dt);
    void runFrames(int count);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // While time is held, frames still run (hooks, screens, render) but count 0 s, whatever
    // the clock or frame(dt) says: nothing that moves by time moves, no delayed call falls due.
    void holdTime(bool held) { timeHeld_ = held; }
    bool timeHeld() const { return timeHeld_; }

private:
    friend class GameObject;
    friend class Component;

    struct Timer {
        Ref<Component> target;
        Ref<GameObject> destroyTarget;
        std::string name;
        double due = 0.0;
        std::uint64_t seq = 0;
    };

    [[noreturn]] static void missingModule(std::string_view type);
    void runFrame(double dt);
    template <void (Component::*Hook)()>
    void runHooks(const IdOrderedList<Component*>& list);
    void registerComponent(Component& c);
    void wakeComponent(Component& c);
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void componentEnabled(Component& c, bool enabled);
    void startPass();
    void runDueTimers();
    void destroyPending();
    void unloadScene();
    template <class F>
    void forStage(ModuleStage s, F&& call) {
        for (Module* m : stageModules_[static_cast<std::size_t>(s)]) call(*m);
    }

    std::unique_ptr<Clock> clock_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<std::string_view> moduleNames_;
    std::vector<Module*> moduleSlots_;
    // Per stage, in order of addition, the modules that take part in it.
    std::array<std::vector<Module*>, static_cast<std::size_t>(ModuleStage::Count)> stageModules_;
    // In creation order, by object id and component id.
    IdOrderedList<std::unique_ptr<GameObject>> objects_;
    IdOrderedList<Component*> updaters_;
    IdOrderedList<Component*> lateUpdaters_;
    IdOrderedList<Component*> guiDrawers_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Timer> timers_;
    std::vector<Timer> readyTimers_;  // scratch, kept for its capacity
    std::vector<GameObject*> dying_;  // scratch, kept for its capacity
    std::vector<std::uint64_t> deadIds_; // scratch, kept for its capacity
    std::uint64_t timerSeq_ = 0;
    std::uint64_t nextObjectId_ = 1;
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    bool timeHeld_ = false;
    bool inFrame_ = false;
    std::string pendingScene_;
    std::string activeScene_;
    SceneRegistry scenes_;
    SharedAssets assets_;
    Time time_;
    Random random_;
};

// RAII form of beginBuild / endBuild, for tests and builders.
class BuildScope {
public:
    explicit BuildScope(Engine& e) : e_(e) { e_.beginBuild(); }
    ~BuildScope() { e_.endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Engine& e_;
};

} // namespace eng
