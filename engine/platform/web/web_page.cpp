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

bool updateWaiting() {
    return EM_ASM_INT({ return Module.updateWaiting ? 1 : 0; }) != 0;
}

void takeUpdate() {
    EM_ASM({ if (Module.takeUpdate) Module.takeUpdate(); });
}

bool prefersReducedMotion() {
    // clang-format off
    return EM_ASM_INT({
        return (typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1 : 0;
    }) != 0;
    // clang-format on
}

void setPageLanguage(const char* tag, bool rightToLeft) {
    // clang-format off
    EM_ASM({
        document.documentElement.lang = UTF8ToString($0);
        document.documentElement.dir = $1 ? 'rtl' : 'ltr';
    }, tag, rightToLeft ? 1 : 0);
    // clang-format on
}

void showButtons(const char* json) {
    EM_ASM({ if (Module.showButtons) Module.showButtons(UTF8ToString($0)); }, json);
}

std::uint64_t takeMirrorPress() {
    return static_cast<std::uint64_t>(EM_ASM_DOUBLE({
        const id = Module.mirrorPress || 0;
        Module.mirrorPress = 0;
        return id;
    }));
}

std::uint64_t takeMirrorFocus() {
    return static_cast<std::uint64_t>(EM_ASM_DOUBLE({
        const id = Module.mirrorFocus || 0;
        Module.mirrorFocus = 0;
        return id;
    }));
}

} // namespace eng::web
