#include "trace_writer.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "engine/render/camera.h"
#include "game/bike/bike.h"
#include "game/bike/camera_handle.h"
#include "game/data/data_storage.h"
#include "game/run/game_control.h"

namespace skyvane {

namespace {

using Quarnel::Skyvane::DataAssets::DataStorage;

void number(std::FILE* f, double v) {
    if (std::isfinite(v)) std::fprintf(f, "%.9g", v);
    else std::fputs("null", f);
}

void list(std::FILE* f, std::initializer_list<float> values) {
    std::fputc('[', f);
    bool first = true;
    for (float v : values) {
        if (!first) std::fputc(',', f);
        first = false;
        number(f, v);
    }
    std::fputc(']', f);
}

void vec(std::FILE* f, const eng::Vec3& v) { list(f, {v.x, v.y, v.z}); }

void quat(std::FILE* f, const eng::Quat& q) { list(f, {q.x, q.y, q.z, q.w}); }

} // namespace

TraceWriter::TraceWriter(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (!file_) eng::logError("trace: cannot write '" + path + "'");
}

TraceWriter::~TraceWriter() {
    if (file_) std::fclose(file_);
}

void TraceWriter::triggerStage(eng::Engine& engine) {
    if (!file_) return;
    std::FILE* f = file_;
    const eng::Time& t = engine.time();
    std::fprintf(f, "{\"frame\":%llu,\"time\":", static_cast<unsigned long long>(t.frameCount));
    number(f, t.time);
    std::fputs(",\"dt\":", f);
    number(f, t.deltaTime);

    const GameControl* run = GameControl::CurrentGameCotntrol;
    std::fputs(",\"state\":", f);
    if (run) std::fprintf(f, "\"%s\"", gameStateName(run->GameState));
    else std::fputs("null", f);
    std::fputs(",\"speed\":", f);
    if (run) number(f, run->GameSpeed);
    else std::fputs("null", f);
    std::fputs(",\"life\":", f);
    if (run) std::fprintf(f, "%d", run->Life);
    else std::fputs("null", f);

    const DataStorage* data = engine.assets().find<DataStorage>();
    if (data) std::fprintf(f, ",\"score\":%d,\"gold\":%d", data->Score, data->TempGold);
    else std::fputs(",\"score\":null,\"gold\":null", f);

    std::fputs(",\"bike\":", f);
    if (const Bike* bike = Bike::CurrentPlayerBike) {
        std::fputs("{\"pos\":", f);
        vec(f, bike->transform().position());
        std::fputs(",\"vel\":", f);
        vec(f, bike->velocity());
        std::fputs(",\"rot\":", f);
        vec(f, bike->bodyRotation());
        std::fputs(",\"vpos\":", f);
        number(f, bike->VerticalPos);
        std::fprintf(f, ",\"shield\":%s}", bike->ShieldActive ? "true" : "false");
    } else {
        std::fputs("null", f);
    }

    const CameraHandle* rig = CameraHandle::CurrentCameraHandle;
    std::fputs(",\"rig\":", f);
    if (rig) {
        std::fputs("{\"pos\":", f);
        vec(f, rig->transform().position());
        std::fputs(",\"rot\":", f);
        quat(f, rig->transform().rotation());
        std::fputc('}', f);
    } else {
        std::fputs("null", f);
    }
    std::fputs(",\"camera\":", f);
    if (rig && rig->MyCamera) vec(f, rig->MyCamera->transform().localPosition());
    else std::fputs("null", f);
    std::fputs(",\"lang\":", f);
    if (auto* l = engine.findModule<eng::Localization>()) {
        std::fprintf(f, "\"%s\"", std::string(eng::languageCode(l->currentLanguage())).c_str());
    } else {
        std::fputs("null", f);
    }
    std::fprintf(f, ",\"objects\":%zu}\n", engine.objectCount());
}

} // namespace skyvane
