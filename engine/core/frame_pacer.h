#pragma once
// A frame-rate cap for displays that ignore vsync (virtual displays, some software GL drivers),
// where a game would otherwise spin at hundreds of frames a second.
//
//   FramePacer pacer(60.0);                        // 0 or less: no cap
//   ... after each swap:
//   std::this_thread::sleep_for(pacer.delay(std::chrono::steady_clock::now()));
//
// Frames keep to a fixed cadence (deadlines one interval apart), so a frame that overran a little
// is made up by the next; one that fell a whole interval or more behind starts a new cadence
// rather than letting the frames after it race to catch up.
#include <chrono>

namespace eng {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double maxFps = 0.0)
        : interval_(maxFps > 0.0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / maxFps))
                                 : Clock::duration::zero()) {}

    bool capped() const { return interval_ > Clock::duration::zero(); }

    // How long to wait, from `now` at the end of a frame, before the next one starts.
    Clock::duration delay(Clock::time_point now) {
        if (!capped()) return Clock::duration::zero();
        if (!started_) {
            started_ = true;
            next_ = now + interval_;
            return Clock::duration::zero();
        }
        if (now >= next_) {
            next_ = now - next_ >= interval_ ? now + interval_ : next_ + interval_;
            return Clock::duration::zero();
        }
        const Clock::duration wait = next_ - now;
        next_ += interval_;
        return wait;
    }

private:
    Clock::duration interval_;
    Clock::time_point next_{};
    bool started_ = false;
};

} // namespace eng
