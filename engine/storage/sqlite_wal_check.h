#pragma once
// What SQLite will make of a save file's write-ahead log before it opens it. SQLite drops a log
// whose header fails its checks, and every frame from the first that fails its checksum, without
// a word; committed saves can go with them. Read here first, so they can be set aside.
#include <cstdint>
#include <map>
#include <string>

namespace eng {

struct WalInspection {
    enum class Verdict {
        Absent,         // no log, or an empty one: nothing to replay
        Intact,         // every frame SQLite will not replay is an unfinished write
        HeaderRejected, // SQLite ignores the whole log
        FramesRejected, // frames past a damaged one carry the log's salts: committed work is dropped
        NotAFile,       // a folder, a link, a device: SQLite cannot use it
        TooLarge,       // longer than any save's log grows: not one of ours
        Unreadable,     // could not be read (I/O error); says nothing about its contents
    };
    Verdict verdict = Verdict::Absent;
    std::string reason;         // for a log line, when not Absent or Intact
    std::uint64_t size = 0;     // bytes in the log
    std::uint64_t replayed = 0; // committed frames SQLite will replay
};

// The pages the committed frames of a log put in the file, as SQLite would replay them.
struct WalPages {
    std::uint32_t pageSize = 0;
    std::uint32_t filePages = 0;                 // the file's size in pages after the last commit
    std::map<std::uint32_t, std::string> pages; // page number (from 1) -> its newest committed bytes
};

// Reads `walPath` (a save file's "-wal") without changing it. With `replay`, also the pages its
// committed frames hold, when it is Intact or FramesRejected.
WalInspection inspectWal(const std::string& walPath, WalPages* replay = nullptr);

} // namespace eng
