#pragma once
// The key-value store as an engine module.
#include <memory>

#include "engine/core/module.h"
#include "engine/storage/key_value_store.h"

namespace eng {

// The engine's persistent key-value store, as a module: game code reaches it through
// engine.module<Storage>().store(), whatever backend the app chose.
class Storage final : public Module {
public:
    explicit Storage(std::unique_ptr<KeyValueStore> store) : store_(std::move(store)) {}
    KeyValueStore& store() { return *store_; }
    void replace(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

private:
    std::unique_ptr<KeyValueStore> store_;
};

} // namespace eng
