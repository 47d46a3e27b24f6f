/*
 * Runs removals on lists of owned entries and checks which entries go, in what order they are
 * released, and what stays. Each entry reports its id from its destructor, so the release order
 * can be read from a plain vector. A second removal then checks that ids and entries still match
 * after the first one moved things together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/id_ordered_list.h"

using namespace eng;

namespace {

// Notes its id in a shared list when released.
struct Noting {
    // Not owned; the vector must outlive every entry that points to it.
    std::vector<std::uint64_t>* released;
    std::uint64_t id;
    ~Noting() { released->push_back(id); }
};

} // namespace

TEST(IdOrderedList, RemovesTheDeadInOrderOfPositionAndKeepsTheRestInOrder) {
    struct Case {
        std::vector<std::uint64_t> ids;
        std::vector<std::uint64_t> dead;
        std::vector<std::uint64_t> left;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, {}, {1, 2, 3, 4, 5}},
        {{1, 2, 3, 4, 5}, {1}, {2, 3, 4, 5}},
        {{1, 2, 3, 4, 5}, {5}, {1, 2, 3, 4}},
        {{1, 2, 3, 4, 5}, {2, 3, 5}, {1, 4}},
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {}},
        // Ids not in the list (gaps, beyond either end) are passed over.
        {{2, 4, 6, 8}, {1, 3, 4, 9}, {2, 6, 8}},
        {{10, 20, 30}, {5, 25, 40}, {10, 20, 30}},
        {{}, {1, 2}, {}},
    };
    for (const Case& c : cases) {
        // Declared outside the list's block, because entries still in the list push their ids here
        // when it is destroyed.
        std::vector<std::uint64_t> released;
        {
            IdOrderedList<std::unique_ptr<Noting>> list;
            for (std::uint64_t id : c.ids) list.push(std::unique_ptr<Noting>(new Noting{&released, id}), id);
            list.remove(c.dead);
            std::vector<std::uint64_t> expectedReleased;
            // Walks the ids in list order rather than the dead ones, so an unlisted id adds
            // nothing: {2, 4, 6, 8} without {1, 3, 4, 9} releases only 4.
            for (std::uint64_t id : c.ids) {
                if (std::find(c.dead.begin(), c.dead.end(), id) != c.dead.end()) expectedReleased.push_back(id);
            }
            EXPECT_EQ(released, expectedReleased) << "released in order of position";
            std::vector<std::uint64_t> left;
            for (const auto& p : list.items()) left.push_back(p->id);
            EXPECT_EQ(left, c.left);
            // The ids stay beside their entries: a second removal finds the right ones.
            if (!left.empty()) {
                // With 1 and 4 left of five, this removes id 4, now at position 1. Ids left at
                // their old positions would lead to the wrong entry.
                list.remove(std::vector<std::uint64_t>{left.back()});
                ASSERT_EQ(list.size(), left.size() - 1);
                for (std::size_t i = 0; i + 1 < left.size(); ++i) EXPECT_EQ(list[i]->id, left[i]);
            }
            released.clear();
        }
    }
}
