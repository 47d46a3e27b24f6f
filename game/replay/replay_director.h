#pragma once
// Records every run and plays recordings back, exactly: an engine module that sits between the
// clock and the frames (time steps), in the input's path (events), and watches the run's end.
//
// A run is the life of a run scene from the frame that loads it, whichever stage of the frame
// asked for the load (a finger's press runs in the input stage, a key's in the frame hooks): its
// frameBegin, after the input's and the UI's, sees every load. Recording takes what the run
// starts from there without changing any of it; playing a recording takes over the clock from
// the next frame's start, puts it all back at the same point (the run time, the generator, the
// input as the scene loaded into it, the bike) and feeds the recorded steps and events in place
// of the live ones, while the player data is held so nothing the replay does is saved. It ends
// after the frame in which the run was lost; live Escape ends it early at the main menu.
//
// A lost run is the last run (WATCH REPLAY) and, when it scores higher than its scene's best,
// the new best, kept in the store under "BestRun_<scene>". The best (or a shared run taken up
// to race) rides along in the next run of its scene as a ghost: drawn only, through the
// renderer's one-frame draws, so it is no object and nothing touches it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/module.h"
#include "engine/input/input.h"
#include "game/replay/recording.h"

namespace eng {
class Engine;
}

namespace Quarnel::Skyvane::Replay {

// What sharing a run did: nothing, the phone's share sheet, or the link copied.
enum class Shared { Failed, Sheet, Copied };

class ReplayDirector final : public eng::Module, public eng::InputRelay {
public:
    // Wraps the engine's clock and relays its input until destroyed.
    ReplayDirector(eng::Engine& engine, std::string version);
    ~ReplayDirector() override;
    ReplayDirector(const ReplayDirector&) = delete;
    ReplayDirector& operator=(const ReplayDirector&) = delete;

    // Handed each recorded run when it is lost, or at close() when it is still going.
    std::function<void(const Recording&)> onRecorded;
    // Quit the engine once a replay has played (--replay).
    bool quitAfterReplay = false;

    // Where the page shares a run: it gets the link text of a recording (set in the browser,
    // where SHARE shows; elsewhere null).
    std::function<Shared(const std::string& linkText)> shareLink;

    // Starts `r` at the next frame, from wherever it is called (a touch's press, a key's, the start). False, with the reason for the player in `error`, when this
    // build or catalogue cannot play it (another version, other content, an unknown scene).
    bool play(const Recording& r, std::string* error = nullptr);
    bool playing() const { return playing_; }
    bool recording() const { return recording_; }
    // The last run lost while recording.
    const std::optional<Recording>& lastRun() const { return lastRun_; }
    // The run whose lose screen is up: the last one lost, or the one last played.
    const std::optional<Recording>& shownRun() const { return shown_; }
    // Plays a run that came in a link; its lose screen then offers to race it.
    bool playShared(const Recording& r, std::string* error = nullptr);
    bool shownRunShared() const { return shownShared_; }
    // The shown run was played again (a replay or a shared run) rather than ridden.
    bool shownRunReplayed() const { return shownReplayed_; }
    // The shown run's scene again, with the shown run as its ghost.
    void raceShown();
    // Hands the shown run to shareLink; Failed when there is no run or no way to share.
    Shared shareShown();
    // The scene's stored best run when this build can play it.
    std::optional<Recording> best(std::string_view scene) const;
    // The next run of r's scene has `r` as its ghost, whatever the best.
    void raceNext(const Recording& r) { raceNext_ = r; }
    // Keeps a lost run as its scene's best when it scores higher than the stored one (or the
    // stored one cannot be played by this build).
    void offerBest(const Recording& r);
    // The ghost setting, kept in the store as "Ghost" (1 shown, 0 off; absent: shown).
    bool ghostShown() const;
    void setGhostShown(bool shown);
    // A ghost is riding in this frame's run.
    bool ghostRiding() const { return ghostRiding_; }
    // Where the ghost is at this moment of the run (the bike's place on the tube), while its
    // ride lasts; and the score its run reached.
    std::optional<eng::Vec3> ghostPosition() const;
    int ghostScore() const { return ghostScore_; }

    // What this build and its catalogue stamp on a recording; play() checks both.
    const std::string& version() const { return version_; }
    std::string contentStamp() const;
    static std::string bestKey(std::string_view scene);
    static constexpr const char* kGhostKey = "Ghost";

    // Hands a run still being recorded to onRecorded (at exit).
    void close();

    void relay(std::uint64_t frame, std::vector<eng::Input::Event>& events) override;
    void frameBegin(eng::Engine& engine) override;
    void triggerStage(eng::Engine& engine) override;
    void frameEnd(eng::Engine& engine) override;

private:
    class Clock;
    double frameTime(double dt);
    bool isRunScene(std::string_view scene) const;
    void beginRecording(const std::string& scene);
    void beginPlayback();
    void restoreStart();
    void endPlayback();
    void leaveRun();
    void finishRun();
    void samplePath();
    void loadGhost(const std::string& scene);
    eng::Vec2 scaled(eng::Vec2 p) const;
    // The ghost's place and roll at the run's time now; false once its ride is over.
    bool ghostAt(eng::Vec3& position, float& roll) const;

    eng::Engine& engine_;
    std::string version_;
    Recording run_;                    // being recorded, or being played
    std::optional<Recording> pending_; // to play from the next frame
    std::optional<Recording> lastRun_;
    std::optional<Recording> raceNext_;
    std::optional<Recording> shown_;
    bool shownShared_ = false;
    bool shownReplayed_ = false;
    bool pendingShared_ = false;
    bool recording_ = false;
    bool playing_ = false;
    bool cancel_ = false;
    bool starting_ = false;   // a replay's first frame, until its start state is put back
    double frameDt_ = 0.0;    // this frame's step
    double frameStartTime_ = 0.0; // the run time before this frame's step
    std::uint32_t frame_ = 0; // of the run, from 0
    double runClock_ = 0.0;   // the run's time since its first frame began
    // Playback's place in the steps and events.
    std::size_t stepRun_ = 0;
    std::uint32_t stepLeft_ = 0;
    std::size_t nextEvent_ = 0;
    eng::Vec2 scale_{1.0f, 1.0f};
    // What playback changed, put back at its end.
    eng::InputPath savedPath_ = eng::InputPath::Keyboard;
    bool savedHoldLife_ = false;

    // The ghost: its path and when each sample was taken, in its run's time.
    std::vector<PathSample> ghostPath_;
    std::vector<double> ghostTimes_;
    int ghostBike_ = 0;
    int ghostScore_ = 0;
    bool ghostRiding_ = false;
};

} // namespace Quarnel::Skyvane::Replay
