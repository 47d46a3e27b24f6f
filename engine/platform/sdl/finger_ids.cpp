/*
 * Keeps a short list of the fingers that are down, searched linearly, and numbers them from 0.
 */
#include "engine/platform/sdl/finger_ids.h"

#include <algorithm>

namespace eng {

int FingerIds::find(std::int64_t device, std::int64_t finger) const {
    for (const Entry& e : entries_) {
        if (e.device == device && e.finger == finger) return e.id;
    }
    return -1;
}

int FingerIds::acquire(std::int64_t device, std::int64_t finger) {
    if (int id = find(device, finger); id >= 0) return id;
    // Counts up past the numbers in use: with 0 and 2 held, a new finger gets 1.
    int id = 0;
    while (std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; })) ++id;
    entries_.push_back({device, finger, id});
    return id;
}

int FingerIds::release(std::int64_t device, std::int64_t finger) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->device == device && it->finger == finger) {
            // Copied first, since the erase invalidates the iterator.
            const int id = it->id;
            entries_.erase(it);
            return id;
        }
    }
    return -1;
}

} // namespace eng
