#pragma once
// SDL names a finger by (touch device, finger) pairs of 64-bit ids, and a mouse acting as a
// finger by the device SDL_MOUSE_TOUCHID; the engine wants small finger numbers. Each finger
// down gets the lowest number not in use, kept until it lifts.
#include <cstdint>
#include <vector>

namespace eng {

class FingerIds {
public:
    // The number of this finger, assigning one when it is new.
    int acquire(std::int64_t device, std::int64_t finger);
    // Its number, or -1 when the finger is unknown (its down was missed).
    int find(std::int64_t device, std::int64_t finger) const;
    // Frees the number; returns it, or -1 for an unknown finger.
    int release(std::int64_t device, std::int64_t finger);
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        int id = 0;
    };
    std::vector<Entry> entries_;
};

} // namespace eng
