/*
 * Fails chosen SQLite file operations by standing between SQLite and the real VFS. SQLite opens a
 * file through xOpen, which puts g.methods into the handle; the file methods that can fail then
 * ask hit() whether to return the armed code, and otherwise forward to the real file stored behind
 * the handle. Lock errors below the VFS come from a replacement fcntl put into the real VFS's
 * system-call table. Settings, counters and method table sit in the one global g, so only one
 * FaultVfs may be alive at a time.
 */
#include "sqlite_fault_vfs.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace storage_test {

namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    // Empty when nothing is armed, which includes the time after a fault that is not sticky has
    // fired.
    std::optional<Fault> fault;
    int failures = 0;
};
State g;

// SQLite allocates this as raw memory of szOsFile bytes and runs no constructor. The base must
// stay the first member, because SQLite's sqlite3_file pointer is cast to File, and the real VFS's
// own file object starts right after this struct.
struct File {
    sqlite3_file base;
    bool main;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// Whether this call fails now; a fault that is not sticky fails once.
bool hit(FaultCall call) {
    // With after = 2, two matching calls pass (2 to 1, 1 to 0) and the third fails. A sticky fault
    // stays at 0, so later matching calls fail too.
    if (!g.fault || g.fault->call != call) return false;
    if (g.fault->after > 0) {
        --g.fault->after;
        return false;
    }
    ++g.failures;
    if (!g.fault->sticky) g.fault.reset();
    return true;
}
// Callers read this before hit(), because hit() clears a one-time fault and its code with it.
int code() { return g.fault ? g.fault->code : SQLITE_IOERR; }

// fcntl as SQLite's unix layer calls it, below every VFS method (its -shm locks included).
sqlite3_syscall_ptr g_realFcntl = nullptr;
int faultyFcntl(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    // F_SETLK releases locks as well as taking them, so unlocks count too. EIO is used because it
    // is not one of the errors by which fcntl reports a lock held by someone else.
    if ((cmd == F_SETLK || cmd == F_SETLKW || cmd == F_GETLK) && hit(FaultCall::FcntlLock)) {
        errno = EIO;
        return -1;
    }
    return reinterpret_cast<int (*)(int, int, ...)>(g_realFcntl)(fd, cmd, arg);
}

// A real file without a method table is not open, so there is nothing to pass the close on to.
int xClose(sqlite3_file* f) {
    sqlite3_file* r = self(f)->real();
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    const int c = code();
    // The main test comes first so that reads of a journal or log do not use up `after`.
    if (self(f)->main && hit(FaultCall::Read)) return c;
    return self(f)->real()->pMethods->xRead(self(f)->real(), p, n, at);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    const int c = code();
    if (hit(FaultCall::Write)) return c;
    return self(f)->real()->pMethods->xWrite(self(f)->real(), p, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    const int c = code();
    if (hit(FaultCall::Truncate)) return c;
    return self(f)->real()->pMethods->xTruncate(self(f)->real(), size);
}
int xSync(sqlite3_file* f, int flags) {
    const int c = code();
    if (hit(FaultCall::Sync)) return c;
    return self(f)->real()->pMethods->xSync(self(f)->real(), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return self(f)->real()->pMethods->xFileSize(self(f)->real(), size);
}
int xLock(sqlite3_file* f, int level) {
    const int c = code();
    if (hit(FaultCall::Lock)) return c;
    return self(f)->real()->pMethods->xLock(self(f)->real(), level);
}
int xUnlock(sqlite3_file* f, int level) { return self(f)->real()->pMethods->xUnlock(self(f)->real(), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return self(f)->real()->pMethods->xCheckReservedLock(self(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return self(f)->real()->pMethods->xFileControl(self(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return self(f)->real()->pMethods->xSectorSize(self(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) {
    return self(f)->real()->pMethods->xDeviceCharacteristics(self(f)->real());
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    const int c = code();
    if (hit(FaultCall::ShmMap)) return c;
    return self(f)->real()->pMethods->xShmMap(self(f)->real(), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    const int c = code();
    // Releasing a lock neither fails nor counts towards `after`.
    if ((flags & SQLITE_SHM_LOCK) && hit(FaultCall::ShmLock)) return c;
    return self(f)->real()->pMethods->xShmLock(self(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { self(f)->real()->pMethods->xShmBarrier(self(f)->real()); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return self(f)->real()->pMethods->xShmUnmap(self(f)->real(), deleteFlag);
}
// Pages read through memory mapping come this way, so FaultCall::Read does not touch them.
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
    return self(f)->real()->pMethods->xFetch(self(f)->real(), at, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return self(f)->real()->pMethods->xUnfetch(self(f)->real(), at, p);
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = self(f);
    // SQLite calls xClose after a failed open only if pMethods is set, so it stays null until the
    // real file has methods of its own.
    file->base.pMethods = nullptr;
    file->main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    std::memset(file->real(), 0, static_cast<std::size_t>(g.real->szOsFile));
    if (file->main) {
        const int c = code();
        // The default code becomes the one SQLite gives for a file it cannot open; a more specific
        // code is passed on unchanged.
        if (hit(FaultCall::OpenMain)) return c == SQLITE_IOERR ? SQLITE_CANTOPEN : c;
        if ((flags & SQLITE_OPEN_READWRITE) && hit(FaultCall::OpenMainReadOnly)) {
            // Other bits such as SQLITE_OPEN_MAIN_DB are kept, and the real xOpen reports the
            // read-only result through outFlags.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
    }
    const int rc = g.real->xOpen(g.real, name, file->real(), flags, outFlags);
    // Tested on the real file's methods and not on rc: even a failed open may leave something that
    // has to be closed.
    if (file->real()->pMethods) file->base.pMethods = &g.methods;
    return rc;
}

} // namespace

FaultVfs::FaultVfs() {
    g.real = sqlite3_vfs_find(nullptr);
    // Copying the real VFS keeps its other functions, such as deleting and path handling, working
    // unchanged.
    g.vfs = *g.real;
    g.vfs.zName = "storage-test-faults";
    // Room for the wrapper and the real file behind it, as File::real() expects.
    g.vfs.szOsFile = static_cast<int>(sizeof(File)) + g.real->szOsFile;
    g.vfs.xOpen = xOpen;
    g.vfs.pNext = nullptr;
    g.methods = sqlite3_io_methods{3,
                                   xClose,
                                   xRead,
                                   xWrite,
                                   xTruncate,
                                   xSync,
                                   xFileSize,
                                   xLock,
                                   xUnlock,
                                   xCheckReservedLock,
                                   xFileControl,
                                   xSectorSize,
                                   xDeviceCharacteristics,
                                   xShmMap,
                                   xShmLock,
                                   xShmBarrier,
                                   xShmUnmap,
                                   xFetch,
                                   xUnfetch};
    g.fault.reset();
    g.failures = 0;
    g_realFcntl = g.real->xGetSystemCall(g.real, "fcntl");
    // The table belongs to the real VFS, so this also reaches files opened without the wrapper.
    // The original must be saved first, since faultyFcntl forwards to it.
    g.real->xSetSystemCall(g.real, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(faultyFcntl));
    sqlite3_vfs_register(&g.vfs, 1);
}

// Stores opened through the wrapper may outlive it: g is static, so their method table and VFS
// pointer stay valid.
FaultVfs::~FaultVfs() {
    g.real->xSetSystemCall(g.real, "fcntl", g_realFcntl);
    sqlite3_vfs_unregister(&g.vfs);
    sqlite3_vfs_register(g.real, 1);
}

// Call it after construction, which clears any fault. Arming again replaces the earlier fault and
// restarts the count, while disarm() leaves the count readable.
void FaultVfs::arm(Fault fault) {
    g.fault = fault;
    g.failures = 0;
}

void FaultVfs::disarm() { g.fault.reset(); }

int FaultVfs::failures() const { return g.failures; }

} // namespace storage_test
