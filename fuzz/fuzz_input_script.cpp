// The --input script reader on arbitrary text, then played into an Input frame by frame.
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::logSetEcho(false), true);
    (void)quiet;
    eng::ScriptedInput script =
        eng::ScriptedInput::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    eng::Input input;
    input.setScreenSize(1280, 720);
    // Far frame numbers are fine to parse; only the first few hundred frames are played.
    const std::uint64_t last = script.lastFrame() < 300 ? script.lastFrame() + 1 : 300;
    input.setScript(std::move(script));
    for (std::uint64_t frame = 1; frame <= last; ++frame) input.update(frame);
    return 0;
}
