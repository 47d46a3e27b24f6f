#pragma once
// `--trace FILE`: one JSON object per frame, written after the late frame hooks (it is the last
// module, so its trigger stage runs after every other module's):
//   {"frame":N,"time":T,"dt":D,"state":"Game","speed":S,"life":L,"score":C,"gold":G,
//    "bike":{"pos":[x,y,z],"vel":[x,y,z],"rot":[x,y,z],"vpos":V,"shield":false},
//    "rig":{"pos":[x,y,z],"rot":[x,y,z,w]},"camera":[x,y,z],"lang":"EN","objects":K}
// Numbers carry full float precision (%.9g); what the scene lacks is null.
#include <cstdio>
#include <string>

#include "engine/core/module.h"

namespace skyvane {

class TraceWriter final : public eng::Module {
public:
    // Opens (truncates) the file; ok() is false (logged) when it cannot.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool ok() const { return file_ != nullptr; }
    void triggerStage(eng::Engine& engine) override;

private:
    std::FILE* file_ = nullptr;
};

} // namespace skyvane
