/*
 * Replays one side's changes over the values another writer saved meanwhile, key by key, into a
 * new change set, leaving all three inputs untouched.
 */
#include "engine/storage/store_merge.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace eng {

namespace {
const int* intIn(const StoreMap& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<int>(&it->second);
}
} // namespace

StoreChanges rebaseChanges(const StoreMap& theirs, const StoreMap& base, const StoreChanges& mine,
                           const MergeRules& rules) {
    StoreChanges out;
    for (const auto& [key, change] : mine) {
        auto rule = rules.find(key);
        const MergeRule how = rule == rules.end() ? MergeRule::Latest : rule->second;
        const int* now = change ? std::get_if<int>(&*change) : nullptr;
        const int* other = intIn(theirs, key);
        if (how == MergeRule::Latest || !now || !other) {
            out.emplace(key, change);
        } else if (how == MergeRule::Total) {
            const int* was = intIn(base, key);
            // Adds this side's gain or loss since base to their value: base 100, theirs 150, mine
            // 130 gives 180. A key missing from base, or not an int there, counts as 0. The 64-bit
            // sum cannot overflow before the clamp brings it back into int range.
            const std::int64_t sum = std::int64_t{*other} + *now - (was ? *was : 0);
            out.emplace(key, static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX)));
        } else {
            out.emplace(key, std::max(*other, *now));
        }
    }
    return out;
}

} // namespace eng
