#pragma once
// Engine modules and the stages of a frame they take part in.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace eng {

class Engine;
class GameObject;

// An engine facility (physics, input, audio, render, ui, storage...) plugged into the frame.
// Each stage is called at the point of the frame that engine/core/engine.h lists.
class Module {
public:
    virtual ~Module() = default;
    virtual void frameBegin(Engine&) {}      // before the pending scene load: input, platform events
    virtual void triggerStage(Engine&) {}    // after the late frame hooks
    virtual void guiBegin(Engine&) {}        // before the immediate-mode draw hooks
    virtual void guiEnd(Engine&) {}          // after them
    virtual void render(Engine&) {}          // after deferred destruction
    virtual void frameEnd(Engine&) {}        // last
    virtual void sceneUnloading(Engine&) {}  // before the objects of the old scene are destroyed
};

// The stages of the frame a module can take part in; the engine calls each module only at the
// stages its class overrides (found at compile time, so overrides must be public).
enum class ModuleStage : std::uint8_t { FrameBegin, Trigger, GuiBegin, GuiEnd, Render, FrameEnd, SceneUnloading, Count };

template <class M>
constexpr std::uint32_t stageMaskOf() {
    using Stage = void (Module::*)(Engine&);
    auto bit = [](ModuleStage s) { return 1u << static_cast<unsigned>(s); };
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&M::frameBegin), Stage>) m |= bit(ModuleStage::FrameBegin);
    if constexpr (!std::is_same_v<decltype(&M::triggerStage), Stage>) m |= bit(ModuleStage::Trigger);
    if constexpr (!std::is_same_v<decltype(&M::guiBegin), Stage>) m |= bit(ModuleStage::GuiBegin);
    if constexpr (!std::is_same_v<decltype(&M::guiEnd), Stage>) m |= bit(ModuleStage::GuiEnd);
    if constexpr (!std::is_same_v<decltype(&M::render), Stage>) m |= bit(ModuleStage::Render);
    if constexpr (!std::is_same_v<decltype(&M::frameEnd), Stage>) m |= bit(ModuleStage::FrameEnd);
    if constexpr (!std::is_same_v<decltype(&M::sceneUnloading), Stage>) m |= bit(ModuleStage::SceneUnloading);
    return m;
}

namespace detail {
inline std::size_t nextModuleIndex() {
    static std::size_t n = 0;
    return n++;
}
template <class M>
std::size_t moduleIndex() {
    static const std::size_t i = nextModuleIndex();
    return i;
}
// The type's name as the compiler spells it, for fault messages ("eng::Physics").
template <class T>
constexpr std::string_view typeName() {
#if defined(__GNUC__) || defined(__clang__)
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr std::size_t at = f.find("T = ");
    if constexpr (at == std::string_view::npos) {
        return "?";
    } else {
        constexpr std::string_view rest = f.substr(at + 4);
        return rest.substr(0, rest.find_first_of(";]"));
    }
#else
    return "?";
#endif
}
} // namespace detail

} // namespace eng
