#pragma once
// Weak references to engine objects: a reference to something destroyed reads as null,
// so game fields can hold objects that destroy themselves (a gate, a segment) safely.
#include <cstdint>
#include <vector>

namespace eng {

// Process-wide table of live-object generations. Slots are reused; the generation tells them apart.
class HandleTable {
public:
    static std::uint32_t acquire(std::uint32_t& generation);
    static void release(std::uint32_t slot);
    static bool alive(std::uint32_t slot, std::uint32_t generation) {
        return slot < gens().size() && gens()[slot] == generation;
    }

private:
    static std::vector<std::uint32_t>& gens();
    static std::vector<std::uint32_t>& freeSlots();
};

// Every object that a Ref can point at carries one of these.
class Handle {
public:
    Handle() { slot_ = HandleTable::acquire(generation_); }
    ~Handle() { HandleTable::release(slot_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// T must expose `const Handle& handle() const` (GameObject and Component do).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    Ref(T& p) { reset(&p); }
    template <class U>
    Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            slot_ = p->handle().slot();
            gen_ = p->handle().generation();
        }
    }
    T* get() const { return (ptr_ && HandleTable::alive(slot_, gen_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

} // namespace eng
