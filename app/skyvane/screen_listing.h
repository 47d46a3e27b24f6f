#pragma once
// `--list-screens`: the screen table (game/ui/screen_table.h) as one JSON object a line, which
// scripts/screens-check reads to know which screens to show in which scenes.
#include <cstdio>

namespace skyvane {

// 0 when every line was written.
int listScreens(std::FILE* out);

} // namespace skyvane
