#pragma once
// `--trace FILE`: one JSON object per frame. The run's fields are read after the late frame
// hooks (this is the last module, so its trigger stage runs after every other module's); the
// screen's fields at the end of the frame, after the screens were laid out and drawn:
//   {"frame":N,"time":T,"dt":D,"state":"Game","speed":S,"life":L,"score":C,"gold":G,
//    "bike":{"pos":[x,y,z],"vel":[x,y,z],"rot":[x,y,z],"vpos":V,"shield":false},
//    "rig":{"pos":[x,y,z],"rot":[x,y,z,w]},"camera":[x,y,z],"objects":K,
//    "scene":"Stage1","screens":["InGameUI"],
//    "buttons":[{"handler":"InGameUI.BtnBack","rect":[x,y,w,h]}],   // window pixels, top-left
//    "texts":["0","MENU"],"sounds":["Button1"],"music":"Music","lang":"EN","bank":120}
// `screens` are the registry's shown screens in its order; `buttons` the shown, pressable ones
// in draw order; `texts` every text widget drawn and not fully transparent, as drawn; `sounds` the one-shots started in
// the frame. Numbers carry full float precision (%.9g); what the scene lacks is null.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/module.h"

namespace skyvane {

class TraceWriter final : public eng::Module {
public:
    // Opens (truncates) the file; ok() is false when it cannot, with the reason in error().
    explicit TraceWriter(const std::string& path);
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // The current language's code for `lang` ("EN"); unset or empty writes null. The
    // localization service sets it where the app wires the modules.
    std::function<std::string_view(eng::Engine&)> languageCode;

    bool ok() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }
    // Flushes and closes the file: false (reason in error()) when any line failed to reach it.
    bool close();
    void triggerStage(eng::Engine& engine) override;
    void frameEnd(eng::Engine& engine) override;

private:
    std::FILE* file_ = nullptr;
    std::string error_;
    bool lineOpen_ = false;
};

} // namespace skyvane
