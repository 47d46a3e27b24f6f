#include "engine/platform/web/web_page.h"

#include <emscripten.h>

namespace eng::web {

bool pageHasTouch() {
    // clang-format off
    return EM_ASM_INT({
        const n = (typeof navigator !== 'undefined' && navigator.maxTouchPoints) || 0;
        return (n > 0 || (typeof window !== 'undefined' && 'ontouchstart' in window)) ? 1 : 0;
    }) != 0;
    // clang-format on
}

bool pagePrefersReducedMotion() {
    // clang-format off
    return EM_ASM_INT({
        return (typeof window !== 'undefined' && window.matchMedia &&
                window.matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1 : 0;
    }) != 0;
    // clang-format on
}

void viewportSize(int& width, int& height) {
    // clang-format off
    width = EM_ASM_INT({
        const c = Module.canvas && Module.canvas.getBoundingClientRect();
        return Math.round((c && c.width) || (typeof window !== 'undefined' && window.innerWidth) || 0);
    });
    height = EM_ASM_INT({
        const c = Module.canvas && Module.canvas.getBoundingClientRect();
        return Math.round((c && c.height) || (typeof window !== 'undefined' && window.innerHeight) || 0);
    });
    // clang-format on
}

double devicePixelRatio() {
    return EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
}

} // namespace eng::web
