#include "engine/render/gles3/program_binaries.h"

#include "engine/core/byte_reader.h"
#include "engine/core/file_io.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"

namespace eng {

namespace {

constexpr char kMagic[4] = {'S', 'K', 'G', 'P'};
constexpr std::uint32_t kFormatVersion = 2; // 2: the checksums are eng::Hash64
// Far above any real program's binary (a few tens of KB), so a damaged size is caught early.
constexpr std::uint64_t kMaxBinaryBytes = 64u << 20;
// A file of a few such programs at the most.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

// In this machine's byte order, as ByteReader reads them back.
template <class T>
void put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void putU32(std::string& out, std::uint32_t v) { put(out, v); }
void putU64(std::string& out, std::uint64_t v) { put(out, v); }

} // namespace

std::uint64_t programSourceKey(std::string_view vertex, std::string_view fragment) {
    Hash64 h;
    h.add(vertex);
    h.addValue('\0');
    h.add(fragment);
    return h.value();
}

// Layout: magic, format version, driver string (length, bytes), entry count, then per entry its
// key, the binary's format, length and bytes and their checksum; last, the checksum of all
// that came before.
std::string encodeProgramBinaries(std::string_view driver, const ProgramBinaryMap& entries) {
    std::string out(kMagic, sizeof kMagic);
    putU32(out, kFormatVersion);
    putU32(out, static_cast<std::uint32_t>(driver.size()));
    out.append(driver);
    putU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, binary] : entries) {
        const std::string_view bytes(reinterpret_cast<const char*>(binary.bytes.data()), binary.bytes.size());
        putU64(out, key);
        putU32(out, binary.format);
        putU64(out, bytes.size());
        out.append(bytes);
        putU64(out, Hash64::of(bytes));
    }
    putU64(out, Hash64::of(out));
    return out;
}

std::optional<ProgramBinaryMap> decodeProgramBinaries(std::string_view bytes, std::string_view driver) {
    if (bytes.size() < sizeof kMagic + 8) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    ByteReader tail(bytes.substr(bytes.size() - 8));
    std::uint64_t sum = 0;
    if (!tail.value(sum) || sum != Hash64::of(body)) return std::nullopt;
    ByteReader r(body);
    std::string_view magic, storedDriver;
    std::uint32_t version = 0, driverSize = 0, count = 0;
    if (!r.take(sizeof kMagic, magic) || magic != std::string_view(kMagic, sizeof kMagic)) return std::nullopt;
    if (!r.value(version) || version != kFormatVersion) return std::nullopt;
    if (!r.value(driverSize) || !r.take(driverSize, storedDriver) || storedDriver != driver) return std::nullopt;
    if (!r.value(count)) return std::nullopt;
    ProgramBinaryMap entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t key = 0, size = 0, check = 0;
        ProgramBinary binary;
        std::string_view data;
        if (!r.value(key) || !r.value(binary.format) || !r.value(size) || size > kMaxBinaryBytes) return std::nullopt;
        if (!r.take(static_cast<std::size_t>(size), data) || !r.value(check) || check != Hash64::of(data)) return std::nullopt;
        binary.bytes.assign(data.begin(), data.end());
        entries[key] = std::move(binary);
    }
    if (!r.done()) return std::nullopt;
    return entries;
}

ProgramBinaries::ProgramBinaries(std::string path, std::string driver)
    : path_(std::move(path)), driver_(std::move(driver)) {
    if (path_.empty()) return;
    std::string why;
    const std::optional<std::string> bytes = readFile(path_, kMaxFileBytes, &why);
    if (!bytes && why == "no such file") return; // the first start: nothing kept yet
    if (std::optional<ProgramBinaryMap> read = bytes ? decodeProgramBinaries(*bytes, driver_) : std::nullopt) {
        entries_ = std::move(*read);
    } else {
        // Another driver's, or damaged: the programs compile, and the file is written anew.
        logInfo("gles3: the kept program binaries in " + path_ + " do not fit this driver; compiling");
        changed_ = true;
    }
}

const ProgramBinary* ProgramBinaries::find(std::uint64_t key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void ProgramBinaries::put(std::uint64_t key, ProgramBinary binary) {
    if (!enabled() || binary.bytes.empty()) return;
    entries_[key] = std::move(binary);
    changed_ = true;
}

bool ProgramBinaries::save() {
    if (!enabled() || !changed_) return true;
    if (!replaceFile(path_, encodeProgramBinaries(driver_, entries_))) {
        logWarning("gles3: the program binaries could not be kept as " + path_);
        return false;
    }
    changed_ = false;
    return true;
}

} // namespace eng
