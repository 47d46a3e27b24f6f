#include "game/replay/replay_director.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/det_math.h"
#include "engine/core/engine.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/storage/storage_module.h"
#include "game/bike/bike.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"
#include "game/data/scene_names.h"
#include "game/replay/ghost_look.h"
#include "game/run/game_control.h"

namespace Quarnel::Skyvane::Replay {

namespace {
constexpr const char* kBestPrefix = "BestRun_";
constexpr float kPathUnit = 256.0f;
constexpr float kRollUnit = 64.0f;

std::int16_t quantize(float v, float unit) {
    return static_cast<std::int16_t>(std::clamp(std::lround(v * unit), -32767L, 32767L));
}
} // namespace

class ReplayDirector::Clock final : public eng::Clock {
public:
    Clock(ReplayDirector& director, std::unique_ptr<eng::Clock> inner)
        : director_(director), inner_(std::move(inner)),
          ticked_(dynamic_cast<eng::RealClock*>(inner_.get()) != nullptr) {}
    double nextFrameTime() override {
        double dt = inner_->nextFrameTime();
        if (ticked_) {
            // Whole ticks, the remainder carried: the run's time never drifts from the clock's.
            dt += carry_;
            const double ticks = std::max(1.0, std::round(dt * kStepTicks));
            carry_ = dt - ticks / kStepTicks;
            dt = ticks / kStepTicks;
        }
        return director_.frameTime(dt);
    }
    void skipElapsed() override { inner_->skipElapsed(); }
    std::unique_ptr<eng::Clock> release() { return std::move(inner_); }

private:
    ReplayDirector& director_;
    std::unique_ptr<eng::Clock> inner_;
    // A real clock's steps are measured, not chosen: they go in whole ticks. A fixed one is
    // left exactly as it is, so a headless run is the same with or without recording.
    bool ticked_ = false;
    double carry_ = 0.0;
};

ReplayDirector::ReplayDirector(eng::Engine& engine, std::string version)
    : engine_(engine), version_(std::move(version)) {
    auto placeholder = std::make_unique<eng::FixedClock>();
    std::unique_ptr<eng::Clock> inner = engine_.replaceClock(std::move(placeholder));
    engine_.replaceClock(std::make_unique<Clock>(*this, std::move(inner)));
    engine_.module<eng::Input>().setRelay(this);
}

ReplayDirector::~ReplayDirector() {
    if (auto* input = engine_.findModule<eng::Input>()) input->setRelay(nullptr);
    if (auto* mine = dynamic_cast<Clock*>(&engine_.clock())) engine_.replaceClock(mine->release());
}

std::string ReplayDirector::bestKey(std::string_view scene) { return kBestPrefix + std::string(scene); }

std::string ReplayDirector::contentStamp() const {
    // What the catalogue sells and where its stages run, each text ended by a NUL.
    eng::Hash64 h;
    const auto mix = [&h](std::string_view s) {
        h.add(s);
        h.addValue('\0');
    };
    if (const auto* c = engine_.assets().find<DataAssets::Contents>()) {
        for (const auto& b : c->m_PlayerBikes) {
            mix(b.m_TitleEnglish);
            mix(std::to_string(b.m_Price));
        }
        for (const auto& s : c->m_Stages) mix(s.m_SceneName);
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h.value()));
    return text;
}

bool ReplayDirector::isRunScene(std::string_view scene) const {
    if (scene == kLevelScene) return true;
    if (const auto* c = engine_.assets().find<DataAssets::Contents>()) {
        for (const auto& s : c->m_Stages) {
            if (s.m_SceneName == scene) return true;
        }
    }
    return false;
}

bool ReplayDirector::play(const Recording& r, std::string* error) {
    const auto refuse = [&](const std::string& why) {
        eng::logWarning("replay: " + why);
        if (error) *error = why;
        return false;
    };
    if (r.version != version_) return refuse("this replay was made by another version of the game (" + r.version + ")");
    if (r.content != contentStamp()) return refuse("this replay was made with other bikes or stages");
    if (!isRunScene(r.scene) || !engine_.scenes().has(r.scene)) return refuse("this replay's stage is unknown");
    const auto* c = engine_.assets().find<DataAssets::Contents>();
    if (!c || r.bike < 0 || r.bike >= static_cast<int>(c->m_PlayerBikes.size())) {
        return refuse("this replay's bike is unknown");
    }
    // Its scene loads from the next frame's start, whatever stage of this one asked: a finger
    // presses in the input stage, a key in the frame hooks.
    pending_ = r;
    pendingShared_ = false;
    return true;
}

bool ReplayDirector::playShared(const Recording& r, std::string* error) {
    if (!play(r, error)) return false;
    pendingShared_ = true;
    return true;
}

void ReplayDirector::raceShown() {
    if (!shown_) return;
    raceNext_ = *shown_;
    engine_.loadScene(shown_->scene);
}

Shared ReplayDirector::shareShown() {
    if (!shown_ || !shareLink) return Shared::Failed;
    return shareLink(toText(encode(*shown_)));
}

std::optional<Recording> ReplayDirector::best(std::string_view scene) const {
    auto* storage = engine_.findModule<eng::Storage>();
    if (!storage) return std::nullopt;
    const std::string text = storage->store().getString(bestKey(scene));
    if (text.empty()) return std::nullopt;
    const std::optional<std::string> bytes = fromText(text);
    std::optional<Recording> r = bytes ? decode(*bytes) : std::nullopt;
    if (!r || r->version != version_ || r->content != contentStamp() || r->scene != scene) return std::nullopt;
    return r;
}

bool ReplayDirector::ghostShown() const {
    auto* storage = engine_.findModule<eng::Storage>();
    return !storage || storage->store().getInt(kGhostKey, 1) != 0;
}

void ReplayDirector::setGhostShown(bool shown) {
    auto* storage = engine_.findModule<eng::Storage>();
    if (!storage) return;
    storage->store().setInt(kGhostKey, shown ? 1 : 0);
    if (!storage->store().flush()) eng::logError("replay: the ghost setting could not be saved");
}

double ReplayDirector::frameTime(double dt) {
    // The frame after a replay's last one: its hold goes, before anything of this frame runs.
    if (playing_ && frame_ >= run_.frameCount()) endPlayback();
    if (playing_ && !engine_.pendingScene().empty()) endPlayback();
    frameStartTime_ = engine_.time().time;
    if (pending_) {
        leaveRun();
        if (playing_) endPlayback();
        engine_.loadScene(pending_->scene);
        beginPlayback();
        pending_.reset();
    }
    // A frame of time held (the pause, the player away) counts nothing in the run: kept as 0, so
    // the ghost's clock stands with the run's and a replay stands there too, even where what
    // held it (a focus change) is not in its input.
    if (engine_.timeHeld() && !playing_) dt = 0.0;
    if (playing_) {
        const StepRun& s = run_.steps[stepRun_];
        dt = s.dt;
        if (--stepLeft_ == 0 && stepRun_ + 1 < run_.steps.size()) stepLeft_ = run_.steps[++stepRun_].frames;
    } else if (recording_) {
        run_.addStep(dt);
    }
    frameDt_ = dt;
    runClock_ += dt;
    return dt;
}

void ReplayDirector::leaveRun() {
    if (!recording_) return;
    // Left before it was lost: neither a best nor the last run.
    recording_ = false;
    if (onRecorded) onRecorded(run_);
}

void ReplayDirector::frameBegin(eng::Engine& /*engine*/) {
    // After the input and the UI have had this frame's touches and keys, before the scene load:
    // every load is seen here, whoever asked for it, and a run starts from the state its scene
    // loads into.
    if (starting_) {
        starting_ = false;
        restoreStart();
        return;
    }
    const std::string& scene = engine_.pendingScene();
    if (scene.empty()) return;
    if (playing_) endPlayback();
    leaveRun();
    if (isRunScene(scene)) beginRecording(scene);
}

void ReplayDirector::beginRecording(const std::string& scene) {
    const eng::Input& input = engine_.module<eng::Input>();
    // Until this run is lost, no lose screen has a run to watch or share: a run too long to keep
    // must not show an older one.
    shown_.reset();
    shownShared_ = false;
    shownReplayed_ = false;
    // The lists keep the room of the last run recorded and get room for the longest run kept, so
    // recording allocates nothing in the run's frames. Their untouched pages cost no memory.
    std::vector<StepRun> steps = std::move(run_.steps);
    std::vector<FrameEvent> events = std::move(run_.events);
    std::vector<PathSample> path = std::move(run_.path);
    run_ = Recording{};
    run_.steps = std::move(steps);
    run_.events = std::move(events);
    run_.path = std::move(path);
    run_.steps.clear();
    run_.events.clear();
    run_.path.clear();
    run_.steps.reserve(kMaxFrames);
    run_.events.reserve(kMaxEvents);
    run_.path.reserve(kMaxFrames / kPathEvery + 1);
    run_.version = version_;
    run_.content = contentStamp();
    run_.scene = scene;
    run_.invulnerable = GameControl::HoldLife;
    run_.touch = input.path() == eng::InputPath::Touch;
    run_.screenWidth = input.screenWidth();
    run_.screenHeight = input.screenHeight();
    run_.startTime = frameStartTime_;
    run_.random = engine_.random().state();
    const eng::Input::State state = input.state();
    run_.heldKeys = state.held;
    run_.pressedKeys = state.pressed;
    run_.releasedKeys = state.released;
    run_.touches = state.touches;
    // This frame's step was taken before its load was asked for.
    run_.addStep(frameDt_);
    recording_ = true;
    frame_ = 0;
    runClock_ = frameDt_;
    loadGhost(scene);
}

void ReplayDirector::loadGhost(const std::string& scene) {
    ghostPath_.clear();
    ghostTimes_.clear();
    std::optional<Recording> ghost;
    if (raceNext_ && raceNext_->scene == scene) ghost = std::move(raceNext_);
    else if (ghostShown()) ghost = best(scene);
    raceNext_.reset();
    if (!ghost) return;
    ghostBike_ = ghost->bike;
    ghostScore_ = ghost->score;
    ghostPath_ = std::move(ghost->path);
    // Sample i was taken at the end of frame i * kPathEvery, its run's time then.
    double t = 0.0;
    std::uint32_t frame = 0;
    for (const StepRun& s : ghost->steps) {
        for (std::uint32_t i = 0; i < s.frames; ++i, ++frame) {
            t += s.dt;
            if (frame % kPathEvery == 0) ghostTimes_.push_back(t);
        }
    }
    ghostTimes_.resize(std::min(ghostTimes_.size(), ghostPath_.size()));
    ghostPath_.resize(ghostTimes_.size());
}

eng::Vec2 ReplayDirector::scaled(eng::Vec2 p) const { return eng::Vec2(p.x * scale_.x, p.y * scale_.y); }

void ReplayDirector::beginPlayback() {
    // Between frames: the run's clock and its first step now; the rest of its start once this
    // frame's live input has gone by (restoreStart).
    run_ = std::move(*pending_);
    shown_ = run_;
    shownShared_ = pendingShared_;
    shownReplayed_ = true;
    eng::Input& input = engine_.module<eng::Input>();
    scale_ = eng::Vec2(static_cast<float>(input.screenWidth()) / static_cast<float>(run_.screenWidth),
                       static_cast<float>(input.screenHeight()) / static_cast<float>(run_.screenHeight));
    savedPath_ = input.path();
    input.setPath(run_.touch ? eng::InputPath::Touch : eng::InputPath::Keyboard);
    savedHoldLife_ = GameControl::HoldLife;
    GameControl::HoldLife = run_.invulnerable;
    if (auto* data = engine_.assets().find<DataAssets::DataStorage>()) data->holdForReplay(run_.bike);
    engine_.setRunTime(run_.startTime);
    playing_ = true;
    starting_ = true;
    cancel_ = false;
    frame_ = 0;
    runClock_ = 0.0;
    stepRun_ = 0;
    stepLeft_ = run_.steps.front().frames;
    nextEvent_ = 0;
    ghostPath_.clear();
    ghostTimes_.clear();
    eng::logInfo("replay: playing a run of " + run_.scene + " (" + std::to_string(run_.frameCount()) + " frames)");
}

void ReplayDirector::restoreStart() {
    eng::Input& input = engine_.module<eng::Input>();
    eng::Input::State state;
    state.held = run_.heldKeys;
    state.pressed = run_.pressedKeys;
    state.released = run_.releasedKeys;
    state.touches = run_.touches;
    for (eng::Touch& t : state.touches) t.position = scaled(t.position);
    input.restoreState(state);
    engine_.random().setState(run_.random);
}

void ReplayDirector::endPlayback() {
    playing_ = false;
    starting_ = false;
    eng::Input& input = engine_.module<eng::Input>();
    input.setPath(savedPath_);
    GameControl::HoldLife = savedHoldLife_;
    if (auto* data = engine_.assets().find<DataAssets::DataStorage>()) data->releaseReplayHold();
}

void ReplayDirector::relay(std::uint64_t /*frame*/, std::vector<eng::Input::Event>& events) {
    if (playing_) {
        for (const eng::Input::Event& e : events) {
            if (e.isKey && e.down && e.key == eng::Key::Escape) cancel_ = true;
        }
        events.clear();
        for (; nextEvent_ < run_.events.size() && run_.events[nextEvent_].frame == frame_; ++nextEvent_) {
            eng::Input::Event e = run_.events[nextEvent_].event;
            e.position = scaled(e.position);
            events.push_back(e);
        }
        return;
    }
    if (!recording_) return;
    if (run_.events.size() + events.size() > kMaxEvents) {
        eng::logWarning("replay: this run has too many input events to keep; it is not recorded");
        recording_ = false;
        return;
    }
    for (const eng::Input::Event& e : events) run_.events.push_back(FrameEvent{frame_, e});
}

void ReplayDirector::samplePath() {
    const Bike* bike = Bike::CurrentPlayerBike;
    const eng::Vec3 p = bike ? bike->transform().position() : eng::Vec3(0.0f, -5.0f, 0.0f);
    const eng::Vec3 up =
        bike ? bike->transform().rotation() * eng::Vec3(0.0f, 1.0f, 0.0f) : eng::Vec3(0.0f, 1.0f, 0.0f);
    const float roll = eng::det::atan2(-up.x, up.y) * 57.2957795f;
    run_.path.push_back(PathSample{quantize(p.x, kPathUnit), quantize(p.y, kPathUnit), quantize(roll, kRollUnit)});
}

bool ReplayDirector::ghostAt(eng::Vec3& position, float& roll) const {
    if (!recording_ || ghostTimes_.empty() || runClock_ > ghostTimes_.back()) return false;
    // Between the samples either side of this frame's run time.
    const auto after = std::lower_bound(ghostTimes_.begin(), ghostTimes_.end(), runClock_);
    const std::size_t b = static_cast<std::size_t>(after - ghostTimes_.begin());
    const std::size_t a = b == 0 ? 0 : b - 1;
    const double span = ghostTimes_[b] - ghostTimes_[a];
    const float k = span > 0.0 ? static_cast<float>((runClock_ - ghostTimes_[a]) / span) : 1.0f;
    const PathSample& pa = ghostPath_[a];
    const PathSample& pb = ghostPath_[b];
    const auto mixed = [k](std::int16_t x, std::int16_t y) { return static_cast<float>(x) + (y - x) * k; };
    position = eng::Vec3(mixed(pa.x, pb.x) / kPathUnit, mixed(pa.y, pb.y) / kPathUnit, 0.0f);
    roll = mixed(pa.roll, pb.roll) / kRollUnit;
    return true;
}

std::optional<eng::Vec3> ReplayDirector::ghostPosition() const {
    eng::Vec3 position(0.0f);
    float roll = 0.0f;
    if (!ghostAt(position, roll)) return std::nullopt;
    return position;
}

void ReplayDirector::triggerStage(eng::Engine& engine) {
    ghostRiding_ = false;
    eng::Vec3 position(0.0f);
    float roll = 0.0f;
    if (!ghostAt(position, roll)) return;
    const GhostLook* look = engine.assets().find<GhostLook>();
    eng::Render* render = engine.findModule<eng::Render>();
    if (!look || !render || !look->material || ghostBike_ < 0 || ghostBike_ >= static_cast<int>(look->bikes.size())) {
        return;
    }
    const eng::Mat4 world =
        glm::translate(eng::Mat4(1.0f), position) * glm::mat4_cast(eng::angleAxis(roll, eng::Vec3(0.0f, 0.0f, 1.0f)));
    for (const GhostLook::Part& part : look->bikes[static_cast<std::size_t>(ghostBike_)]) {
        if (part.mesh) render->drawOnce(*part.mesh, *look->material, world * part.local);
    }
    ghostRiding_ = true;
}

void ReplayDirector::frameEnd(eng::Engine& engine) {
    if (playing_) {
        ++frame_;
        if (cancel_) {
            cancel_ = false;
            engine.loadScene(kMainMenuScene);
        } else if (frame_ >= run_.frameCount() && quitAfterReplay) {
            engine.quit();
        }
        return;
    }
    if (!recording_) return;
    if (frame_ == 0) {
        // What the run rides, once its start hooks have read the player data.
        if (const auto* data = engine.assets().find<DataAssets::DataStorage>()) run_.bike = data->Bikenum;
    }
    if (frame_ % kPathEvery == 0) samplePath();
    ++frame_;
    const GameControl* control = GameControl::CurrentGameCotntrol;
    if (control && control->GameState == GameStates::Lose) {
        finishRun();
    } else if (frame_ >= kMaxFrames) {
        eng::logInfo("replay: this run is longer than a replay keeps; it is not recorded further");
        recording_ = false;
    }
}

void ReplayDirector::finishRun() {
    recording_ = false;
    if (const auto* data = engine_.assets().find<DataAssets::DataStorage>()) {
        run_.score = data->Score;
        run_.gold = data->TempGold;
    }
    lastRun_ = run_;
    shown_ = run_;
    shownShared_ = false;
    shownReplayed_ = false;
    offerBest(run_);
    if (onRecorded) onRecorded(run_);
}

void ReplayDirector::offerBest(const Recording& r) {
    auto* storage = engine_.findModule<eng::Storage>();
    if (!storage) return;
    if (const std::optional<Recording> old = best(r.scene); old && old->score >= r.score) return;
    const std::string text = toText(encode(r));
    storage->store().setString(bestKey(r.scene), text);
    if (storage->store().flush()) {
        eng::logInfo("replay: a new best run of " + r.scene + " (score " + std::to_string(r.score) + ", " +
                     std::to_string(text.size()) + " characters) is kept");
    } else {
        eng::logError("replay: the best run of " + r.scene + " could not be saved");
    }
}

void ReplayDirector::close() {
    if (!recording_) return;
    recording_ = false;
    if (onRecorded) onRecorded(run_);
}

} // namespace Quarnel::Skyvane::Replay
