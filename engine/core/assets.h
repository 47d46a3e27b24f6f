#pragma once
// Shared assets: one instance of each type for the engine's life, across scenes.
#include <memory>
#include <vector>

#include "engine/core/module.h"

namespace eng {

// Shared data assets (player data, catalogue): one instance per type for the engine's life,
// outside every scene, so their values survive scene loads.
class SharedAssets {
public:
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        auto& slot = slotFor<T>();
        slot.reset(new Holder<T>(std::forward<Args>(args)...));
        return static_cast<Holder<T>*>(slot.get())->value;
    }
    template <class T>
    T* find() {
        auto& slot = slotFor<T>();
        return slot ? &static_cast<Holder<T>*>(slot.get())->value : nullptr;
    }
    // The instance, made with its default constructor on first use.
    template <class T>
    T& get() {
        if (T* t = find<T>()) return *t;
        return emplace<T>();
    }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        template <class... Args>
        explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };
    template <class T>
    std::unique_ptr<HolderBase>& slotFor() {
        const std::size_t i = detail::moduleIndex<T>();
        if (slots_.size() <= i) slots_.resize(i + 1);
        return slots_[i];
    }
    std::vector<std::unique_ptr<HolderBase>> slots_;
};

} // namespace eng
