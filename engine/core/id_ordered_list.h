#pragma once
// A list kept in order of ascending ids (things are appended as they are made, and ids only
// grow), with each entry's id held beside it: removing a batch of dead entries is a walk over
// the ids, and never reads the entries themselves, which are scattered over memory.
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class IdOrderedList {
public:
    const std::vector<T>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](std::size_t i) const { return items_[i]; }

    void reserve(std::size_t n) {
        items_.reserve(n);
        ids_.reserve(n);
    }

    // `id` must exceed every id in the list.
    void push(T item, std::uint64_t id) {
        items_.push_back(std::move(item));
        ids_.push_back(id);
    }

    // Drops the entries whose ids are in `dead` (ascending; ids not in the list are ignored),
    // releasing them in order of position; the others keep their order. Each dead id is found by
    // search and the survivors between them move down as a block.
    void remove(std::span<const std::uint64_t> dead) {
        std::size_t w = 0;    // where the next survivor goes
        std::size_t read = 0; // first entry not yet placed
        bool found = false;
        for (std::uint64_t id : dead) {
            const auto at = std::lower_bound(ids_.begin() + static_cast<std::ptrdiff_t>(read), ids_.end(), id);
            if (at == ids_.end()) break;
            if (*at != id) continue;
            const std::size_t r = static_cast<std::size_t>(at - ids_.begin());
            if (!found) {
                w = r; // nothing before the first dead entry moves
                found = true;
            } else {
                shift(read, r, w);
                w += r - read;
            }
            items_[r] = T{};
            read = r + 1;
        }
        if (!found) return;
        shift(read, ids_.size(), w);
        w += ids_.size() - read;
        items_.resize(w);
        ids_.resize(w);
    }

private:
    void shift(std::size_t from, std::size_t to, std::size_t dest) {
        std::move(items_.begin() + static_cast<std::ptrdiff_t>(from), items_.begin() + static_cast<std::ptrdiff_t>(to),
                  items_.begin() + static_cast<std::ptrdiff_t>(dest));
        std::copy(ids_.begin() + static_cast<std::ptrdiff_t>(from), ids_.begin() + static_cast<std::ptrdiff_t>(to),
                  ids_.begin() + static_cast<std::ptrdiff_t>(dest));
    }

    std::vector<T> items_;
    std::vector<std::uint64_t> ids_;
};

} // namespace eng
