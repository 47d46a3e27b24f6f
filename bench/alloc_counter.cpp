#include "bench/alloc_counter.h"

// The count is the game's own (app/skyvane/allocation_count.cpp, built into every benchmark
// program beside this file), so a benchmark and the game count alike.
#include "app/skyvane/allocation_count.h"

namespace bench {
std::uint64_t allocationCount() { return skyvane::allocationCount(); }
} // namespace bench
