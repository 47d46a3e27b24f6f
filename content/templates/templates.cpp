/*
 * Fills the library's own template set by passing it to each group's builder, and offers its road
 * object and pickup arrays as lists of pointers.
 */
#include "content/templates/templates.h"

namespace Quarnel::Skyvane::Content {

void buildTemplates(Library& library) {
    Templates& t = library.templates;
    buildTrackTemplates(library, t);
    buildObstacleTemplates(library, t);
    buildEffectTemplates(library, t);
    buildBikeTemplates(library, t);
    buildMenuTemplates(library, t);
}

namespace {
// The result points into `items` without copying, so it is valid only while that array stays
// alive.
template <class T, std::size_t N>
std::vector<const T*> pointers(const std::array<T, N>& items) {
    std::vector<const T*> out;
    out.reserve(N);
    for (const T& item : items) out.push_back(&item);
    return out;
}
} // namespace

std::vector<const eng::ObjectTemplate*> Templates::roadObjects() const { return pointers(roadObjectTemplates); }

std::vector<const eng::ObjectTemplate*> Templates::pickups() const { return pointers(pickupTemplates); }

} // namespace Quarnel::Skyvane::Content
