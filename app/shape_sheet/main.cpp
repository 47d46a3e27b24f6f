// skyvane_shape_sheet: the build step that makes stored right-to-left sheets from translators'
// plain sources.
//
//   skyvane_shape_sheet SOURCE.xml OUT.xml    shape every entry of a sheet
//   skyvane_shape_sheet --text TEXT           print one shaped text (for editor data)
#include <cstdio>
#include <string>

#include "engine/core/file_io.h"
#include "rtl_shaping.h"

// A translator's sheet: far above any real one.
constexpr std::size_t kMaxSourceBytes = std::size_t{16} << 20;

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--text") {
        std::puts(skyvane::shapeRightToLeft(argv[2]).c_str());
        return 0;
    }
    if (argc != 3) {
        std::fputs("usage: skyvane_shape_sheet SOURCE.xml OUT.xml | --text TEXT\n", stderr);
        return 2;
    }
    std::string out, error;
    const std::optional<std::string> source = eng::readFile(argv[1], kMaxSourceBytes, &error);
    if (!source) {
        std::fprintf(stderr, "skyvane_shape_sheet: cannot read '%s': %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!skyvane::shapeSheet(*source, out, error)) {
        std::fprintf(stderr, "skyvane_shape_sheet: '%s': %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!eng::replaceFile(argv[2], out)) {
        std::fprintf(stderr, "skyvane_shape_sheet: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
