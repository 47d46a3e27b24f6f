// The headless executable's window backends: none.
#include "window_backends.h"

namespace skyvane {

const WindowBackends* windowBackends(std::string& why) {
    why = "this build has no window";
    return nullptr;
}

} // namespace skyvane
