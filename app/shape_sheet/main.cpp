// skyvane_shape_sheet: the build step that makes stored right-to-left sheets from translators'
// plain sources.
//
//   skyvane_shape_sheet SOURCE.xml OUT.xml    shape every entry of a sheet
//   skyvane_shape_sheet --text TEXT           print one shaped text (for editor data)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "rtl_shaping.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--text") {
        std::puts(skyvane::shapeRightToLeft(argv[2]).c_str());
        return 0;
    }
    if (argc != 3) {
        std::fputs("usage: skyvane_shape_sheet SOURCE.xml OUT.xml | --text TEXT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "skyvane_shape_sheet: cannot read '%s'\n", argv[1]);
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string out, error;
    if (!skyvane::shapeSheet(source, out, error)) {
        std::fprintf(stderr, "skyvane_shape_sheet: '%s': %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << out;
        if (!o.flush()) {
            std::fprintf(stderr, "skyvane_shape_sheet: cannot write '%s'\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "skyvane_shape_sheet: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
