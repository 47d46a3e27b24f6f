/*
 * Moves whole files between disk and memory. Reading checks the kind and size of the file first,
 * then fills a buffer one byte larger than expected, so the number of bytes that arrive shows
 * whether the limit held. Writing fills a neighbouring file and renames it into place as the last
 * step.
 */
#include "engine/core/file_io.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace eng {

namespace {

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kMB = std::size_t{1} << 20;
    // Whole multiples only: 3145728 gives "3 MB", 3145729 gives "3145729 bytes".
    if (bytes >= kMB && bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) return fail("no such file");
    if (fs::is_directory(st)) return fail("it is a folder");
    if (!fs::is_regular_file(st)) return fail("it is not a regular file");
    const std::string tooLarge = "it is larger than " + sizeText(maxBytes);
    const std::uintmax_t size = fs::file_size(path, ec);
    // The size means nothing when ec is set; the limit is then enforced by the read alone.
    if (!ec && size > maxBytes) return fail(tooLarge);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("it cannot be opened");
    // One byte past the limit is asked for, so a file that grew since its size was read is caught.
    std::string bytes;
    bytes.resize(ec ? maxBytes + 1 : static_cast<std::size_t>(size) + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t n = std::fread(bytes.data() + got, 1, bytes.size() - got, f);
        if (n == 0) break;
        got += n;
        // A full buffer may mean more follows. With a size of 10 and a limit of 15, 11 bytes
        // arriving grow it to min(16, 22) = 16; a sixteenth byte ends the loop and is refused
        // below.
        if (got == bytes.size() && got <= maxBytes) bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return fail("read error");
    if (got > maxBytes) return fail(tooLarge);
    bytes.resize(got);
    return bytes;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at the close, so its result matters as much as the
    // write's.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

} // namespace eng
