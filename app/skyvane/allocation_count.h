#pragma once
// Every global operator new the game's process has made so far, for the trace's "allocations"
// and the soak's check that a warmed-up run allocates nothing. The count is kept by replacing the
// global operators in the executable; under AddressSanitizer, which brings its own, it is off.
#include <cstdint>

namespace skyvane {
std::uint64_t allocationCount();
bool allocationCounting();
} // namespace skyvane
