// Road and background segments: the run controller chains each new one at the newest one's
// "EndPoint".
#include "content/dimensions.h"
#include "content/templates/object_kit.h"
#include "content/templates/templates.h"
#include "game/track/background_part.h"
#include "game/track/road_part.h"

namespace Quarnel::Skyvane::Content {

namespace {

eng::GameObject& roadPart(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("RoadPart");
    addMesh(o, lib.meshes.road, lib.looks.road);
    addMesh(makeChild(e, o, "Rails"), lib.meshes.roadRails, lib.looks.rails);
    addMesh(makeChild(e, o, "Ribs"), lib.meshes.roadRibs, lib.looks.painted);
    eng::GameObject& end = makeChild(e, o, "EndPoint", eng::Vec3(0.0f, 0.0f, kRoadLength));
    o.addComponent<RoadPart>().EndPoint = &end.transform();
    return o;
}

eng::GameObject& backgroundPart(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("BackgroundPart");
    addMesh(o, lib.meshes.background, lib.looks.background);
    addMesh(makeChild(e, o, "Neon"), lib.meshes.backgroundNeon, lib.looks.glowing);
    eng::GameObject& end = makeChild(e, o, "EndPoint", eng::Vec3(0.0f, 0.0f, kBackgroundLength));
    o.addComponent<BackgroundPart>().EndPoint = &end.transform();
    return o;
}

} // namespace

void buildTrackTemplates(const Library& lib, Templates& out) {
    out.roadPart = bindTemplate("RoadPart", lib, &roadPart);
    out.backgroundPart = bindTemplate("BackgroundPart", lib, &backgroundPart);
}

} // namespace Quarnel::Skyvane::Content
