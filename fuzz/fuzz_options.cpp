// The command line on arbitrary arguments: the input is split into argv at NUL bytes.
#include "skyvane/options.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back().push_back(static_cast<char>(data[i]));
    }
    skyvane::Options options;
    std::string error;
    const skyvane::ParseResult result = skyvane::parseOptions(args, options, error);
    // An error always says what was wrong.
    if (result == skyvane::ParseResult::Error && error.empty()) __builtin_trap();
    return 0;
}
