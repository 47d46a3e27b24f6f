#pragma once
// Object templates and scenes: builders of object trees, registered by name.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class GameObject;

// An object template: a builder that makes an object tree and sets its fields.
// Instantiating runs the wake-up hooks of the new tree once the builder returns.
struct ObjectTemplate {
    std::string name;
    std::function<GameObject&(Engine&)> build;
};

// Scenes are builders registered by name and loaded by name.
class SceneRegistry {
public:
    using Builder = std::function<void(Engine&)>;
    void add(std::string name, Builder build) { scenes_[std::move(name)] = std::move(build); }
    bool has(std::string_view name) const { return scenes_.find(std::string(name)) != scenes_.end(); }
    // Every registered name, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, build] : scenes_) out.push_back(name);
        return out;
    }
    const Builder* find(std::string_view name) const {
        auto it = scenes_.find(std::string(name));
        return it == scenes_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Builder> scenes_;
};

} // namespace eng
