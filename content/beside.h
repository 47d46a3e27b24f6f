#pragma once
// How the content's builders run their parts beside each other: on threads of their own, or,
// in the browser build, which has no worker threads, when first asked for.
#include <future>

namespace Quarnel::Skyvane::Content {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBeside = std::launch::deferred;
#else
inline constexpr std::launch kBeside = std::launch::async;
#endif

} // namespace Quarnel::Skyvane::Content
