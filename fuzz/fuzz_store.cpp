// The save-file loader on arbitrary bytes: the input is written as the save file, opened,
// read, changed and flushed. Whatever the bytes, the open must give a usable store.
#include "engine/core/log.h"
#include "engine/storage/sqlite_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// On tmpfs where there is one, so the store's syncs cost nothing.
fs::path scratchDir() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("skyvane-fuzz-store-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = (eng::logSetEcho(false), scratchDir());
    const std::string path = (dir / "progress.db").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto store = eng::SqliteStore::open(path);
        if (!store) __builtin_trap();
        for (const auto& [key, value] : store->entries()) store->setString(key, value + "!");
        store->setInt("Gold", store->getInt("Gold") + 1);
        store->flush();
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove(entry.path(), ec);
    return 0;
}
