#pragma once
// Linked GL programs kept as the driver's own program binaries (GL ES 3.0 glGetProgramBinary),
// in one file in the player's data folder, so a start links its shader programs from them
// instead of compiling. A software driver pays its shader compiler's first use (about 8 ms on
// llvmpipe) on the first program a process compiles, even when its own disk cache knows the
// shaders; a program given as a binary skips the compiler.
//
// Only a speed-up: the file is keyed by the driver (vendor, renderer, version) and every entry
// by its shaders' sources, and carries a checksum of each binary; a file that is missing, of
// another driver or damaged is dropped whole and the programs compile as before. The driver
// checks a binary again when it is given one (a driver update refuses older ones), and a
// binary it refuses is compiled instead.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ProgramBinary {
    std::uint32_t format = 0;
    std::vector<std::uint8_t> bytes;
};
using ProgramBinaryMap = std::map<std::uint64_t, ProgramBinary>;

// The key of a program: its vertex and fragment shaders' full sources.
std::uint64_t programSourceKey(std::string_view vertex, std::string_view fragment);

// The file's bytes for a driver's entries, and back: nullopt for bytes that are not such a
// file for that driver, in full.
std::string encodeProgramBinaries(std::string_view driver, const ProgramBinaryMap& entries);
std::optional<ProgramBinaryMap> decodeProgramBinaries(std::string_view bytes, std::string_view driver);

// The store a GL context's programs go through; an empty path keeps nothing.
class ProgramBinaries {
public:
    ProgramBinaries() = default;
    ProgramBinaries(std::string path, std::string driver);

    // The binary stored for a program of these sources, or null.
    const ProgramBinary* find(std::uint64_t key) const;
    void put(std::uint64_t key, ProgramBinary binary);
    // Writes the file when something was put since it was read (whole, through a renamed
    // temporary file, so a start never reads half of one). False when it could not be written.
    bool save();
    bool enabled() const { return !path_.empty(); }

private:
    std::string path_;
    std::string driver_;
    ProgramBinaryMap entries_;
    bool changed_ = false;
};

} // namespace eng

namespace eng::gles3 {

// On the current context: links `program` from the binary kept for `key`; true when the driver
// took it. On false the program object is as glCreateProgram left it, to link from sources.
bool linkFromBinary(const ProgramBinaries* store, unsigned program, std::uint64_t key);
// Before linking from sources, so the driver keeps what glGetProgramBinary needs.
void askForBinary(const ProgramBinaries* store, unsigned program);
// After a successful link from sources: keeps the program's binary for `key`.
void keepBinary(ProgramBinaries* store, unsigned program, std::uint64_t key);
// The driver string a store is keyed by: the current context's vendor, renderer and version.
std::string driverKey();

} // namespace eng::gles3
