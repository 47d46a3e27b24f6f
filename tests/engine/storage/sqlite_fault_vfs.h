#pragma once
// A SQLite VFS over the real one that fails one kind of call on demand, as a full disk, a bad
// sector, a lock error or too many open files would. While alive it is SQLite's default VFS.
#include <sqlite3.h>

namespace storage_test {

enum class FaultCall {
    OpenMain,         // opening the database file fails (too many open files)
    OpenMainReadOnly, // the database file opens only to read (SQLite's fallback after that)
    Read,             // of the database file
    Write,            // of any file
    Sync,
    Truncate,
    Lock,    // of the database file
    ShmLock, // taking a lock in the -shm (how a write in WAL mode locks)
    ShmMap,  // making or growing the -shm (a full disk)
    FcntlLock, // a lock call (fcntl F_SETLK/F_GETLK) under SQLite's own file layer fails with EIO
};

struct Fault {
    FaultCall call = FaultCall::Read;
    int code = SQLITE_IOERR;
    bool sticky = false; // every such call fails, not just the first
    int after = 0;       // such calls that pass before the first that fails
};

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    void arm(Fault fault);
    void disarm();
    // How many calls failed since the last arm().
    int failures() const;
};

} // namespace storage_test
