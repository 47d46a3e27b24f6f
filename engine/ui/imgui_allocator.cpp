/*
 * Backs ImGui's allocation hooks with malloc and free, turning a failed malloc into an exception.
 */
#include "engine/ui/imgui_allocator.h"

#include <imgui.h>

#include <cstdlib>
#include <new>

namespace eng {

namespace {
void* checkedAlloc(std::size_t size, void*) {
    // malloc(0) may return null, which would pass for failure.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void release(void* p, void*) { std::free(p); }
} // namespace

void useCheckedImGuiAllocator() {
    static const bool installed = [] {
        ImGui::SetAllocatorFunctions(checkedAlloc, release, nullptr);
        return true;
    }();
    (void)installed;
}

} // namespace eng
