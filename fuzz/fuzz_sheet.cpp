// Language sheets and asset names: any bytes give a sheet (or a logged refusal), never a crash,
// and a name accepted for an asset stays under the root it was resolved against.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/i18n/asset_path.h"
#include "engine/i18n/sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::logSetEcho(false), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const eng::Sheet sheet = eng::Sheet::parse(bytes, "fuzz");
    (void)sheet.find("LANGUAGE_ALLIGNMENT");
    (void)eng::sheetText(bytes);

    const std::filesystem::path root = "/nonexistent-skyvane-root/Languages/Assets/EN";
    if (auto p = eng::pathInside(root, bytes)) {
        const std::string s = p->lexically_normal().string();
        if (s.compare(0, root.string().size(), root.string()) != 0) std::abort();
    }
    return 0;
}
