// A replay as it comes from a link or a file: the link text and the stored bytes, decoded. What
// decodes must encode to a recording that decodes the same.
#include "engine/core/log.h"
#include "game/replay/recording.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
void check(std::string_view bytes) {
    using namespace Quarnel::Skyvane::Replay;
    const std::optional<Recording> r = decode(bytes);
    if (!r) return;
    const std::string again = encode(*r);
    const std::optional<Recording> back = decode(again);
    if (!back || encode(*back) != again) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::logSetEcho(false), true);
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    check(input);
    if (const std::optional<std::string> bytes = Quarnel::Skyvane::Replay::fromText(input)) check(*bytes);
    return 0;
}
