#pragma once
// Heap allocation counts for the render tests.
#include <cstddef>

namespace eng::test {

// Heap allocations through operator new so far in this process (counted by a replaced global
// operator new; not available under AddressSanitizer, which owns the allocator).
std::size_t allocationCount();
bool allocationCounting();

} // namespace eng::test
