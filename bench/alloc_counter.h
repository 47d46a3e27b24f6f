#pragma once
// Counts every global operator new in a benchmark program.
#include <cstdint>

namespace bench {
std::uint64_t allocationCount();
}
