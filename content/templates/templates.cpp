#include "content/templates/templates.h"

namespace Quarnel::Skyvane::Content {

void buildTemplates(Library& library) {
    Templates& t = library.templates;
    buildTrackTemplates(library, t);
    buildObstacleTemplates(library, t);
    buildGateTemplates(library, t);
    buildEffectTemplates(library, t);
    buildBikeTemplates(library, t);
    buildMenuTemplates(library, t);
}

std::vector<const eng::ObjectTemplate*> Templates::roadObjects() const {
    // The spawners' indexes: block, lift pad, axis block, train, gear, switch, gate, laser.
    return {&roadBlock, &liftPad, &axisBlock, &train, &gear, &gateSwitch, &gate, &laser};
}

std::vector<const eng::ObjectTemplate*> Templates::pickups() const { return {&gold}; }

} // namespace Quarnel::Skyvane::Content
