/*
 * Writes one JSON object a line for a traced frame, in two halves. triggerStage starts the line
 * with the frame's time and the run, bike and camera values; frameEnd adds what the frame showed
 * and played, then closes the object. lineOpen_ ties the two together, so they must be called in
 * that order for one frame. Small helpers write the JSON pieces straight to the file, and null
 * stands in where a single object or value is absent. close() reports whether the output was
 * written out.
 */
#include "trace_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/audio/audio.h"
#include "engine/audio/source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "engine/render/camera.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/audio/music_player.h"
#include "game/audio/sound_gallery.h"
#include "game/bike/bike.h"
#include "game/bike/camera_handle.h"
#include "game/data/data_storage.h"
#include "game/data/player_settings.h"
#include "game/run/game_control.h"
#include "game/ui/screen_table.h"
#include "game/ui/ui_control.h"
#include "store_notice.h"

namespace skyvane {

namespace {

using Quarnel::Skyvane::DataAssets::DataStorage;
using Quarnel::Skyvane::UI::UIControl;

// JSON has no NaN or infinity, so those become null. Nine significant digits are enough to read a
// float back exactly: 0.1f is written as 0.100000001.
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

// A JSON string: UTF-8 passes through; quotes, backslashes and control characters are escaped.
void text(std::FILE* f, std::string_view s) {
    std::fputc('"', f);
    for (const char ch : s) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fall into the
        // control-character case below; the cast keeps it at 195, so it passes through.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            std::fputc('\\', f);
            std::fputc(ch, f);
        } else if (c == '\n') {
            std::fputs("\\n", f);
        } else if (c < 0x20) {
            std::fprintf(f, "\\u%04x", c);
        } else {
            std::fputc(ch, f);
        }
    }
    std::fputc('"', f);
}

void vec(std::FILE* f, const eng::Vec3& v) { list(f, {v.x, v.y, v.z}); }

void quat(std::FILE* f, const eng::Quat& q) { list(f, {q.x, q.y, q.z, q.w}); }

} // namespace

// Opening with "w" empties an existing file. On failure file_ stays null, which makes triggerStage
// and frameEnd do nothing, and the recorded error makes close() return false.
TraceWriter::TraceWriter(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (!file_) {
        error_ = std::strerror(errno);
        return;
    }
    // A line reaches the file as its frame ends, so a killed run's trace stops at the frame
    // it was killed in (scripts/drill-kill reads it that way).
    std::setvbuf(file_, nullptr, _IOLBF, 1 << 14);
}

TraceWriter::~TraceWriter() { close(); }

// Can be called more than once: the destructor calls it again, and with file_ null it only tells
// whether an error was recorded.
bool TraceWriter::close() {
    if (!file_) return error_.empty();
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
    // fclose may change errno, so the flush's value is saved first. The file is closed even after
    // a failed flush, and the message below is then the flush's.
    const int flushError = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) error_ = std::strerror(flushed ? errno : flushError);
    return flushed && closed;
}

void TraceWriter::triggerStage(eng::Engine& engine) {
    if (!file_) return;
    std::FILE* f = file_;
    const eng::Time& t = engine.time();
    std::fprintf(f, "{\"frame\":%llu,\"time\":", static_cast<unsigned long long>(t.frameCount));
    number(f, t.time);
    std::fputs(",\"dt\":", f);
    number(f, t.deltaTime);

    // Looked up anew each frame, because there may be no run, bike or rig. Their keys are written
    // all the same, with null, so a reader finds the same keys in each line.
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

    // The gold written here is TempGold; frameEnd writes Gold from the same object as bank.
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
    std::fprintf(f, ",\"objects\":%zu", engine.objectCount());
    // The object is left without its closing brace; frameEnd goes on from here.
    lineOpen_ = true;
}

void TraceWriter::frameEnd(eng::Engine& engine) {
    // Without a line begun by triggerStage this would write the tail of an object with no head.
    // Clearing the flag at once keeps a second call from adding another tail.
    if (!file_ || !lineOpen_) return;
    lineOpen_ = false;
    std::FILE* f = file_;
    std::fputs(",\"scene\":", f);
    if (engine.activeScene().empty()) std::fputs("null", f);
    else text(f, engine.activeScene());

    std::fputs(",\"screens\":[", f);
    bool first = true;
    if (const UIControl* registry = UIControl::m_Current) {
        for (const Quarnel::Skyvane::UI::ScreenRow& row : Quarnel::Skyvane::UI::kScreens) {
            // field is a pointer to a UIControl member; rows without one have no object to look up
            // in the registry and are left out.
            if (!row.field) continue;
            const eng::GameObject* screen = (registry->*row.field).get();
            if (!screen || !screen->activeInHierarchy() || screen->destroyed()) continue;
            if (!first) std::fputc(',', f);
            first = false;
            text(f, screen->name());
        }
    }
    std::fputs("],\"buttons\":[", f);
    const eng::UI* ui = engine.findModule<eng::UI>();
    first = true;
    if (ui) {
        for (const auto& b : ui->laidOutButtons()) {
            if (!ui->pressable(b)) continue;
            const eng::Button* button = b.button.get();
            if (!first) std::fputc(',', f);
            first = false;
            std::fputs("{\"handler\":", f);
            if (button->handlerName().empty()) std::fputs("null", f);
            else text(f, button->handlerName());
            std::fputs(",\"rect\":", f);
            list(f, {b.rect.x, b.rect.y, b.rect.width, b.rect.height});
            // The focused key is written only when true, so its absence means the button has no
            // focus.
            if (button == ui->focusedButton()) std::fputs(",\"focused\":true", f);
            std::fputc('}', f);
        }
    }
    std::fputs("],\"texts\":[", f);
    first = true;
    if (ui) {
        for (const eng::DrawnText& t : ui->drawnTexts()) {
            if (t.immediate || t.color.a <= 0.0f) continue; // labels and faded-out texts are not listed
            if (!first) std::fputc(',', f);
            first = false;
            text(f, t.text);
        }
    }
    // The same texts with where they were placed and where their glyphs fell: a layout check
    // reads overlaps and overflows from these.
    std::fputs("],\"textBoxes\":[", f);
    first = true;
    if (ui) {
        for (const eng::DrawnText& t : ui->drawnTexts()) {
            // The filter has to match the one for texts above, so that the nth box belongs to the
            // nth text.
            if (t.immediate || t.color.a <= 0.0f) continue;
            if (!first) std::fputc(',', f);
            first = false;
            std::fputs("{\"text\":", f);
            text(f, t.text);
            std::fputs(",\"rect\":", f);
            list(f, {t.rect.x, t.rect.y, t.rect.width, t.rect.height});
            std::fputs(",\"ink\":", f);
            list(f, {t.ink.x, t.ink.y, t.ink.width, t.ink.height});
            std::fputs(",\"size\":", f);
            std::fprintf(f, "%g", static_cast<double>(t.pixelSize));
            // Under a dialog drawn after it: hidden from the player by design.
            bool covered = false;
            for (const eng::UI::Cover& c : ui->modalCovers()) {
                // A cover counts when its order is the same or later and the two rectangles
                // overlap by more than an edge. Ink spanning x 10 to 50 and a cover starting at x
                // 50 only touch, so that cover does not hide the text.
                covered = covered || (c.order >= t.order && c.rect.x < t.ink.xMax() && t.ink.x < c.rect.xMax() &&
                                      c.rect.y < t.ink.yMax() && t.ink.y < c.rect.yMax());
            }
            std::fprintf(f, ",\"covered\":%s", covered ? "true" : "false");
            std::fputc('}', f);
        }
    }
    // Pictures (images with a sprite) outside buttons, where they were drawn in the last layout.
    std::fputs("],\"pictures\":[", f);
    first = true;
    for (const auto& object : engine.objects()) {
        const eng::GameObject& o = *object;
        if (o.destroyed() || !o.activeInHierarchy() || o.getComponent<eng::Button>()) continue;
        const auto* image = o.getComponent<eng::Image>();
        const auto* rt = o.getComponent<eng::RectTransform>();
        if (!image || !rt || !image->enabled() || !image->sprite.texture || image->color.a <= 0.0f) continue;
        // An object that was not laid out in this frame would give a stale rectangle, so it is
        // skipped.
        if (rt->layoutFrame() != engine.time().frameCount) continue;
        eng::Rect r = rt->screenRect();
        const eng::Texture& tex = *image->sprite.texture;
        // Width over height of the part of the texture the sprite shows. A 256x128 texture with uv
        // 0.5 wide and 1 high shows 128x128, so the aspect is 1. A zero height gives 0, which
        // avoids the division and turns off the fitting below.
        const float aspect = tex.height > 0 && image->sprite.uv.height > 0.0f
                                 ? (static_cast<float>(tex.width) * image->sprite.uv.width) /
                                       (static_cast<float>(tex.height) * image->sprite.uv.height)
                                 : 0.0f;
        if (image->preserveAspect && aspect > 0.0f && r.height > 0.0f) {
            // Shrinks the rectangle to the largest one of that aspect, centred: 200x100 with
            // aspect 1 gives w = min(200, 100) = 100 and h = 100, moved right by 50.
            const float w = std::min(r.width, r.height * aspect), h = w / aspect;
            r = eng::Rect{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
        }
        if (!first) std::fputc(',', f);
        first = false;
        std::fputs("{\"name\":", f);
        text(f, o.name());
        std::fputs(",\"rect\":", f);
        list(f, {r.x, r.y, r.width, r.height});
        std::fputc('}', f);
    }
    std::fputs("],\"sounds\":[", f);
    first = true;
    if (const eng::Audio* audio = engine.findModule<eng::Audio>()) {
        for (const eng::ClipPtr& clip : audio->oneShotsThisFrame()) {
            if (!first) std::fputc(',', f);
            first = false;
            // A null clip is written as an empty string, so the number of entries still equals the
            // number of sounds.
            text(f, clip ? std::string_view(clip->name) : std::string_view());
        }
    }
    std::fputs("],\"music\":", f);
    const MusicPlayer* music = MusicPlayer::Current;
    // Each pointer in the chain is tested before the next is used. Music that is not playing gives
    // null here, though its volume is still written below.
    if (music && music->MyAudio && music->MyAudio->isPlaying() && music->MyAudio->clip()) {
        text(f, music->MyAudio->clip()->name);
    } else {
        std::fputs("null", f);
    }
    // What the player's settings make of the sound: each source's volume under its bus (the
    // listener volume, the mute, comes on top of both).
    const eng::Audio* audio = engine.findModule<eng::Audio>();
    std::fputs(",\"volumes\":{\"music\":", f);
    // Source volume times bus volume: 0.5 under a bus at 0.4 gives 0.2.
    if (audio && music && music->MyAudio) number(f, music->MyAudio->volume() * audio->busVolume(music->MyAudio->bus()));
    else std::fputs("null", f);
    std::fputs(",\"effects\":", f);
    const SoundGallery* gallery = SoundGallery::MainSoundGallery;
    if (audio && gallery && gallery->source())
        number(f, gallery->source()->volume() * audio->busVolume(gallery->source()->bus()));
    else std::fputs("null", f);
    std::fputs("},\"pulses\":[", f);
    first = true;
    if (const eng::Haptics* haptics = engine.findModule<eng::Haptics>()) {
        for (const eng::HapticPulse& p : haptics->pulsesThisFrame()) {
            if (!first) std::fputc(',', f);
            first = false;
            std::fputs("{\"strength\":", f);
            number(f, p.strength);
            std::fprintf(f, ",\"ms\":%d}", p.milliseconds);
        }
    }
    std::fputs("],\"reducedMotion\":", f);
    const auto* settings = Quarnel::Skyvane::DataAssets::PlayerSettings::of(engine);
    std::fputs(settings ? (settings->ReducedMotion ? "true" : "false") : "null", f);
    std::fputs(",\"lang\":", f);
    // languageCode may be unset; that and an empty code both end up as null.
    const std::string_view lang = languageCode ? languageCode(engine) : std::string_view();
    if (lang.empty()) std::fputs("null", f);
    else text(f, lang);
    std::fputs(",\"bank\":", f);
    if (const DataStorage* data = engine.assets().find<DataStorage>()) std::fprintf(f, "%d", data->Gold);
    else std::fputs("null", f);
    std::fputs(",\"notice\":", f);
    eng::Storage* storage = engine.findModule<eng::Storage>();
    const eng::StoreNotice notice = storage ? storage->store().notice() : eng::StoreNotice::None;
    // This is the sentence the banner draws, so its wording follows the current language.
    if (notice == eng::StoreNotice::None) std::fputs("null", f);
    else text(f, storeNoticeSentence(engine, notice));
    // The newline completes the line, which is what makes the line-buffered file pass it on.
    std::fputs("}\n", f);
}

} // namespace skyvane
