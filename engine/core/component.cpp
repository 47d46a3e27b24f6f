/*
 * Ties a component to its object and engine, and calls its methods by name. Delayed calls wait in
 * the engine's timers and come back through call, which searches messages() and lets the first
 * match decide. owner_ must be set before these methods run.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Done before the engine is told, because that may run onEnable or onDisable, which then find
    // runs_ current.
    refreshRuns();
    owner_->engine().componentEnabled(*this, enabled);
}

// A cached result, so it must be rerun when any of the three inputs changes, as the engine does
// after setting started_.
void Component::refreshRuns() { runs_ = started_ && enabled_ && owner_->activeInHierarchy(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && owner_->activeInHierarchy() && !owner_->destroyed();
}

void Component::invoke(std::string_view name, float delay) { owner_->engine().invoke(*this, name, delay); }
void Component::cancelInvoke() { owner_->engine().cancelInvokes(*this); }

bool Component::answers(std::string_view name) const {
    for (const Message& m : messages()) {
        if (name == m.name) return true;
    }
    return false;
}

static std::string className(const Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && demangled) ? demangled : mangled;
    // The demangler's buffer comes from malloc; after a failure this frees null, which does
    // nothing.
    std::free(demangled);
    return out;
}

bool Component::call(std::string_view name, const MessageArg& arg) {
    for (const Message& m : messages()) {
        if (name != m.name) continue;
        // False means the argument did not fit. Timers send none, so a delayed call to a method
        // that needs one ends in the error below.
        if (m.call(*this, arg)) return true;
        logError(className(*this) + " on '" + owner_->name() + "': '" + std::string(name) +
                 (arg.empty() ? "' needs an argument" : "' does not take this kind of argument"));
        return false;
    }
    logError(className(*this) + " on '" + owner_->name() + "' does not answer '" + std::string(name) + "'");
    return false;
}

} // namespace eng
