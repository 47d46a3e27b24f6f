/*
 * Judges a write-ahead log before SQLite opens it, by walking its bytes the way SQLite's recovery
 * does. inspectWal() reads the whole log into memory, checks the header, then follows the frames
 * with one running Checksum seeded by that header, so a frame verifies only if everything before
 * it did. Progress counts only at commit frames, and pages gathered since the last commit are
 * dropped at the end. Failures leave through rejected(), which keeps the figures found so far.
 */
#include "engine/storage/sqlite_wal_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace eng {

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagic = 0x377f0682; // the low bit says the checksums' word order
constexpr std::uint32_t kVersion = 3007000;
// A save's log is a few pages; past this it is not one of ours to judge.
constexpr std::uint64_t kMaxInspected = 64u << 20;

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t littleEndian(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// SQLite's log checksum: running sums over pairs of 32-bit words.
struct Checksum {
    bool bigEndianWords = true;
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    void add(const unsigned char* p, std::size_t bytes) {
        // Takes whole 8-byte pairs and ignores a remainder; the callers pass 24, 8 or a page size,
        // all multiples of 8.
        for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
            std::uint32_t a = 0;
            std::uint32_t b = 0;
            if (bigEndianWords) {
                a = bigEndian(p + i);
                b = bigEndian(p + i + 4);
            } else {
                a = littleEndian(p + i);
                b = littleEndian(p + i + 4);
            }
            // The order matters: s1 takes in the s0 just updated. From zero, the words 1, 2 give
            // s0 = 1, s1 = 3; then 3, 4 give s0 = 7, s1 = 14. Overflow wraps, as the format
            // expects.
            s0 += a + s1;
            s1 += b + s0;
        }
    }
    // The stored sums are big-endian whichever word order the sums were computed in.
    bool matches(const unsigned char* p) const { return bigEndian(p) == s0 && bigEndian(p + 4) == s1; }
};

// A power of two shares no bit with its predecessor: 4096 & 4095 is 0, while 1000 & 999 is 992, so
// 1000 fails although it is in range.
bool validPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

WalInspection rejected(WalInspection::Verdict v, std::string reason, WalInspection out) {
    out.verdict = v;
    out.reason = std::move(reason);
    return out;
}

} // namespace

WalInspection inspectWal(const std::string& walPath, WalPages* replay) {
    using V = WalInspection::Verdict;
    WalInspection out;
    struct stat st {};
    // lstat looks at a link itself, not its target, so a link is reported as NotAFile. A missing
    // log keeps the default verdict, Absent.
    if (::lstat(walPath.c_str(), &st) != 0) {
        if (errno == ENOENT) return out;
        return rejected(V::Unreadable, std::strerror(errno), out);
    }
    if (!S_ISREG(st.st_mode))
        return rejected(V::NotAFile,
                        S_ISDIR(st.st_mode)   ? "it is a folder"
                        : S_ISLNK(st.st_mode) ? "it is a symbolic link"
                                              : "it is not a regular file",
                        out);
    out.size = static_cast<std::uint64_t>(st.st_size);
    if (out.size == 0) return out;
    // Checked before the buffer below is sized from it.
    if (out.size > kMaxInspected) return rejected(V::TooLarge, "it is too large to be a save's log", out);

    std::vector<unsigned char> bytes(out.size);
    const int fd = ::open(walPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return rejected(V::Unreadable, std::strerror(errno), out);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A read of 0 bytes means the file became shorter since lstat; that sets no errno, so
            // EIO stands in. errno is saved before close() can change it.
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            return rejected(V::Unreadable, std::strerror(e), out);
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);

    if (bytes.size() < kHeaderSize) return rejected(V::HeaderRejected, "shorter than its header", out);
    const unsigned char* h = bytes.data();
    const std::uint32_t magic = bigEndian(h);
    if ((magic & ~1u) != kMagic) return rejected(V::HeaderRejected, "its header has no log signature", out);
    if (bigEndian(h + 4) != kVersion)
        return rejected(V::HeaderRejected, "its header names an unknown log version", out);
    const std::uint32_t pageSize = bigEndian(h + 8);
    if (!validPageSize(pageSize)) {
        return rejected(V::HeaderRejected,
                        "its header gives an impossible page size (" + std::to_string(pageSize) + ")", out);
    }
    // This sum is not restarted after the header: its value there is the starting point for the
    // first frame.
    Checksum sum;
    sum.bigEndianWords = (magic & 1u) != 0;
    sum.add(h, 24);
    if (!sum.matches(h + 24)) return rejected(V::HeaderRejected, "its header fails its checksum", out);

    const std::uint32_t salt1 = bigEndian(h + 16);
    const std::uint32_t salt2 = bigEndian(h + 20);
    // With 4096-byte pages a frame takes 4120 bytes, so frames start at offsets 32, 4152, 8272.
    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    auto ours = [&](const unsigned char* f) { return bigEndian(f + 8) == salt1 && bigEndian(f + 12) == salt2; };
    std::size_t at = kHeaderSize;
    std::uint64_t frames = 0;
    std::map<std::uint32_t, std::string> uncommitted;
    // Reached only once the header is accepted; on an earlier return the caller's object is
    // untouched.
    if (replay) *replay = WalPages{pageSize, 0, {}};
    for (; at + frameSize <= bytes.size(); at += frameSize) {
        const unsigned char* f = bytes.data() + at;
        if (!ours(f)) break; // frames of an earlier round of the log: its end
        // Covers the page number, the commit field and the page data. The salts are left out
        // because ours() compares them directly.
        Checksum next = sum;
        next.add(f, 8);
        next.add(f + kFrameHeaderSize, pageSize);
        // Pages are numbered from 1, so page 0 is as bad as a failed checksum.
        if (bigEndian(f) == 0 || !next.matches(f + 16)) {
            // A write cut short leaves at most its last frame torn. Frames of this round after
            // a bad one mean the damage came later, to work SQLite had already finished.
            for (std::size_t later = at + frameSize; later + frameSize <= bytes.size(); later += frameSize) {
                // Only the salts can be compared here, since the checksum chain is broken at the
                // bad frame.
                if (ours(bytes.data() + later)) {
                    return rejected(V::FramesRejected,
                                    "frame " + std::to_string(frames + 1) +
                                        " fails its checksum, and the frames after it are dropped",
                                    out);
                }
            }
            break;
        }
        sum = next;
        ++frames;
        if (replay) uncommitted[bigEndian(f)].assign(reinterpret_cast<const char*>(f + kFrameHeaderSize), pageSize);
        // A nonzero second word marks a commit and gives the database size in pages. With commits
        // at frames 3 and 5 and a good frame 6 after them, replayed ends at 5.
        if (bigEndian(f + 4) != 0) {
            out.replayed = frames;
            if (replay) {
                replay->filePages = bigEndian(f + 4);
                // Later commits overwrite earlier copies of a page, which leaves the newest one.
                for (auto& [page, data] : uncommitted) replay->pages[page] = std::move(data);
                uncommitted.clear();
            }
        }
    }
    // An unfinished transaction or a torn last frame still counts as Intact.
    out.verdict = V::Intact;
    return out;
}

} // namespace eng
