/*
 * Prints one JSON object a line for each row of the screen table.
 */
#include "screen_listing.h"

#include <sstream>
#include <string>
#include <string_view>

#include "game/ui/screen_table.h"

namespace skyvane {

namespace {

// The table's names are plain identifiers; a space-separated cell becomes a JSON list of them.
std::string words(std::string_view cell) {
    std::string out = "[";
    std::istringstream in{std::string(cell)};
    std::string word;
    bool first = true;
    // Reading with >> skips runs of spaces, so an empty cell gives [] and extra spaces add no
    // empty names.
    while (in >> word) {
        out += first ? "\"" : ",\"";
        out += word;
        out += '"';
        first = false;
    }
    return out + "]";
}

} // namespace

int listScreens(std::FILE* out) {
    using namespace Quarnel::Skyvane::UI;
    for (const ScreenRow& row : kScreens) {
        std::fprintf(out, "{\"name\":\"%s\",\"layer\":%d,\"modal\":%s,\"registry\":%s,\"scenes\":%s,\"over\":%s,\"opening\":%s}\n",
                     row.name, row.layer, row.modality == Modality::Modal ? "true" : "false",
                     row.field ? "true" : "false", words(row.checkScenes).c_str(), words(row.checkOver).c_str(),
                     row.checkOpening ? "true" : "false");
    }
    // The flush forces buffered text out, so a write that fails late, as on a full disk, is seen
    // here; ferror keeps an earlier failure.
    return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
}

} // namespace skyvane
