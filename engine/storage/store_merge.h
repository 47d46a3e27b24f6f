#pragma once
// Two writers of one save (a browser's tabs): how a change made on this side is combined with a
// value the other side saved meanwhile, so the save keeps what both did.
#include <map>
#include <string>

#include "engine/storage/store_cache.h"

namespace eng {

enum class MergeRule {
    Latest,  // this side's change wins: a choice (a setting, the selected item)
    Total,   // a running total (banked gold): both sides' gains and spends count, never below 0
    Highest, // a best or a flag that is only ever set: the larger value stands
};
// Keys not named merge as Latest.
using MergeRules = std::map<std::string, MergeRule, std::less<>>;

// The changes to make over `theirs` (the save as it stands now) so it holds what `mine` did to
// `base` (the save as this side last read or wrote it). A key this side did not change is
// theirs; a rule that does not fit the values (text, a deletion) falls back to Latest.
StoreChanges rebaseChanges(const StoreMap& theirs, const StoreMap& base, const StoreChanges& mine,
                           const MergeRules& rules);

} // namespace eng
