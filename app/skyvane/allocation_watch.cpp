/*
 * Turns the process-wide allocation total into per-frame figures by subtracting the total seen at
 * the previous frame's end, then prints them as one line when the run exits.
 */
#include "allocation_watch.h"

#include "allocation_count.h"
#include "engine/core/engine.h"

namespace skyvane {

void AllocationWatch::frameEnd(eng::Engine& engine) {
    // From one frame's end to the next: a whole frame, wherever in it the window presents.
    const std::uint64_t now = allocationCount();
    const std::uint64_t frame = engine.time().frameCount;
    // The end of frame fromFrame_ only sets the baseline: with fromFrame_ 100, totals of 5000 at
    // frame 100 and 5003 at frame 101 record 3 for frame 101. Frames that allocate nothing are
    // left out of frames_.
    if (frame > fromFrame_ && now != last_) {
        const std::uint64_t made = now - last_;
        total_ += made;
        ++frames_;
        if (made > most_) {
            most_ = made;
            mostFrame_ = frame;
        }
    }
    last_ = now;
}

void AllocationWatch::report(std::FILE* out) const {
    if (!allocationCounting()) {
        std::fputs("allocations: not counted in this build\n", out);
        return;
    }
    std::fprintf(out, "allocations after frame %llu: %llu in %llu frames (most %llu, at frame %llu)\n",
                 static_cast<unsigned long long>(fromFrame_), static_cast<unsigned long long>(total_),
                 static_cast<unsigned long long>(frames_), static_cast<unsigned long long>(most_),
                 static_cast<unsigned long long>(mostFrame_));
    std::fflush(out);
}

} // namespace skyvane
