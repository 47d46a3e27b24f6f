#pragma once
// Dear ImGui's allocations through one that never returns null: ImGui writes into what it gets
// unchecked, so an allocation that failed would be a crash somewhere later. It throws
// std::bad_alloc instead, as operator new does.

namespace eng {

// Installed once, before ImGui allocates anything; later calls do nothing.
void useCheckedImGuiAllocator();

} // namespace eng
