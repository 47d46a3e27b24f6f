#pragma once
#include <cstdio>
#include <string>

namespace skyvane {

// `--print-store`: every key=value of the store file, sorted by key, one a line. A missing
// file prints nothing (and creates nothing). Returns the exit code.
int printStore(const std::string& path, std::FILE* out);

} // namespace skyvane
