#pragma once
// What screens ask of the device: open a link (handed to the system, never to a shell) and quit.
#include <string_view>

namespace eng {
class Engine;
}

namespace Quarnel::Skyvane::UI {

struct StoreLinks;

// The engine's links, or empty ones (and a log line) when the content set none.
const StoreLinks& storeLinks(eng::Engine& engine);
// A link that is empty or the platform refuses is logged; nothing else happens.
void openLink(eng::Engine& engine, std::string_view url);
// Saved progress is flushed by the platform on the way out.
void quitApplication(eng::Engine& engine);

} // namespace Quarnel::Skyvane::UI
