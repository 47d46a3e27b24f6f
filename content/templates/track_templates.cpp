// Road and background segments, one pair per stage: the run controller chains each new one at
// the newest one's "EndPoint".
#include "content/dimensions.h"
#include "content/templates/object_kit.h"
#include "content/templates/templates.h"
#include "game/track/background_part.h"
#include "game/track/road_part.h"

namespace Quarnel::Skyvane::Content {

namespace {

// The stage changes only the road and rail materials; the meshes and the ribs' look are shared by
// all stages.
eng::GameObject& roadPart(eng::Engine& e, const Library& lib, std::size_t stage) {
    const StageLooks& looks = lib.looks.stages[stage];
    eng::GameObject& o = e.createObject("RoadPart");
    addMesh(o, lib.meshes.road, looks.road);
    addMesh(makeChild(e, o, "Rails"), lib.meshes.roadRails, looks.rails);
    addMesh(makeChild(e, o, "Ribs"), lib.meshes.roadRibs, lib.looks.painted);
    // As a child, the end point moves with the segment and stays kRoadLength ahead of its origin,
    // where the next segment is to start.
    eng::GameObject& end = makeChild(e, o, "EndPoint", eng::Vec3(0.0f, 0.0f, kRoadLength));
    o.addComponent<RoadPart>().EndPoint = &end.transform();
    return o;
}

eng::GameObject& backgroundPart(eng::Engine& e, const Library& lib, std::size_t stage) {
    eng::GameObject& o = e.createObject("BackgroundPart");
    addMesh(o, lib.meshes.background, lib.looks.stages[stage].background);
    // Here the stage picks a mesh as well as a material, so backgroundDecor needs an entry for
    // each stage.
    addMesh(makeChild(e, o, "Decor"), lib.meshes.backgroundDecor[stage], lib.looks.glowing);
    eng::GameObject& end = makeChild(e, o, "EndPoint", eng::Vec3(0.0f, 0.0f, kBackgroundLength));
    o.addComponent<BackgroundPart>().EndPoint = &end.transform();
    return o;
}

} // namespace

// A TemplateBuilder has no room for the stage, so these templates use their own lambdas instead of
// bindTemplate. The index is captured by value because the loop variable is gone by the time they
// run.
void buildTrackTemplates(const Library& lib, Templates& out) {
    const Library* l = &lib;
    // The road parts' size also bounds the background parts, so both arrays must be equally long.
    for (std::size_t i = 0; i < out.roadParts.size(); ++i) {
        out.roadParts[i] = {"RoadPart", [l, i](eng::Engine& e) -> eng::GameObject& { return roadPart(e, *l, i); }};
        out.backgroundParts[i] = {"BackgroundPart",
                                  [l, i](eng::Engine& e) -> eng::GameObject& { return backgroundPart(e, *l, i); }};
    }
}

} // namespace Quarnel::Skyvane::Content
