/*
 * Keeps SQLite's files in memory and cuts the power at a chosen change to the disk. A write or
 * truncation shows in a file's current content at once but stays pending until xSync makes it
 * durable. Writes, truncations, syncs and deletes pass through survives(), which counts them and
 * starts the cut; afterCut() then builds one disk image that such a cut could leave. All of it
 * shares the global g, so only one PowerCutVfs may be alive at a time, and its connections must be
 * closed before it goes.
 */
#include "sqlite_power_cut_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace storage_test {

namespace {

// Reported to SQLite as the sector size and also used as the unit in which writes tear, so the two
// agree.
constexpr int kSector = 512;

// One change made since the last sync; a truncation carries no bytes.
struct Pending {
    bool truncate = false;
    std::int64_t offset = 0; // or the new size
    std::string bytes;
};

struct Node {
    std::string durable;
    std::string current; // durable with every pending change applied
    std::vector<Pending> pending;
    // Each region is its own block, so the addresses handed to SQLite stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<char[]>> shm; // regions of the -shm, memory only
    int shmRegionSize = 0;
};

struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    std::map<std::string, std::shared_ptr<Node>> files;
    // Number of the change that fails, counted from 1; 0 means the power stays on.
    std::uint64_t cutAt = 0;
    std::uint64_t events = 0;
    bool cut = false;
    int tempNames = 0;
};
State g;

struct File {
    sqlite3_file base;
    // Borrowed from the Node in g.files, so the entry must stay there while the file is open.
    Node* node;
    // A pointer because SQLite supplies raw memory for File, where a std::string member would not
    // be constructed.
    std::string* name; // owned; erased on close when temporary
    bool deleteOnClose;
};
File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// Counts a change to the disk; false once the power is gone (this change included).
bool survives() {
    // With cutAt = 3 two changes succeed and the third fails, as do those after it; the count then
    // stays at 3.
    if (g.cut) return false;
    ++g.events;
    if (g.cutAt != 0 && g.events >= g.cutAt) g.cut = true;
    return !g.cut;
}

void applyWrite(std::string& data, std::int64_t at, const std::string& bytes) {
    const auto end = static_cast<std::size_t>(at) + bytes.size();
    // A write beyond the end fills the gap with zeros: 10 bytes at 200 in a file of 100 give 210
    // bytes, with 100 to 199 zero.
    if (data.size() < end) data.resize(end, '\0');
    std::memcpy(data.data() + at, bytes.data(), bytes.size());
}

int xClose(sqlite3_file* f) {
    File* file = self(f);
    // Erased before the name it is found by is freed. Closing also works after the cut, so a test
    // can still clean up.
    if (file->deleteOnClose) g.files.erase(*file->name);
    delete file->name;
    return SQLITE_OK;
}
int xRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    if (g.cut) return SQLITE_IOERR_READ;
    const std::string& data = self(f)->node->current;
    const std::int64_t have =
        std::max<std::int64_t>(0, std::min<std::int64_t>(n, static_cast<std::int64_t>(data.size()) - at));
    if (have > 0) std::memcpy(out, data.data() + at, static_cast<std::size_t>(have));
    if (have < n) {
        // SQLite requires the unread rest of the buffer to be zeroed on a short read.
        std::memset(static_cast<char*>(out) + have, 0, static_cast<std::size_t>(n - have));
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    // The write that meets the cut leaves no trace; only those accepted earlier and not yet synced
    // can be torn.
    if (!survives()) return SQLITE_IOERR_WRITE;
    Node& node = *self(f)->node;
    Pending w{false, at, std::string(static_cast<const char*>(p), static_cast<std::size_t>(n))};
    applyWrite(node.current, at, w.bytes);
    node.pending.push_back(std::move(w));
    return SQLITE_OK;
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (!survives()) return SQLITE_IOERR_TRUNCATE;
    Node& node = *self(f)->node;
    node.current.resize(static_cast<std::size_t>(size));
    node.pending.push_back(Pending{true, size, {}});
    return SQLITE_OK;
}
int xSync(sqlite3_file* f, int) {
    // A sync that meets the cut leaves the changes pending, so afterCut() still decides what
    // becomes of each.
    if (!survives()) return SQLITE_IOERR_FSYNC;
    Node& node = *self(f)->node;
    node.durable = node.current;
    node.pending.clear();
    return SQLITE_OK;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    if (g.cut) return SQLITE_IOERR_FSTAT;
    *size = static_cast<sqlite3_int64>(self(f)->node->current.size());
    return SQLITE_OK;
}
int xLock(sqlite3_file*, int) { return g.cut ? SQLITE_IOERR_LOCK : SQLITE_OK; }
int xUnlock(sqlite3_file*, int) { return SQLITE_OK; }
int xCheckReservedLock(sqlite3_file*, int* out) {
    *out = 0;
    return SQLITE_OK;
}
int xFileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int xSectorSize(sqlite3_file*) { return kSector; }
int xDeviceCharacteristics(sqlite3_file*) { return 0; } // promises nothing: the hardest disk
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (g.cut) return SQLITE_IOERR_SHMMAP;
    Node& node = *self(f)->node;
    node.shmRegionSize = size;
    if (region >= static_cast<int>(node.shm.size())) {
        if (!extend) {
            *out = nullptr;
            return SQLITE_OK;
        }
        // Creates all regions up to the one asked for, zeroed as SQLite expects: region 2 of an
        // empty list makes three.
        while (static_cast<int>(node.shm.size()) <= region) {
            node.shm.emplace_back(new char[static_cast<std::size_t>(size)]());
        }
    }
    *out = node.shm[static_cast<std::size_t>(region)].get();
    return SQLITE_OK;
}
int xShmLock(sqlite3_file*, int, int, int) { return SQLITE_OK; } // one connection at a time
void xShmBarrier(sqlite3_file*) { std::atomic_thread_fence(std::memory_order_seq_cst); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    if (deleteFlag) self(f)->node->shm.clear();
    return SQLITE_OK;
}

int xOpen(sqlite3_vfs*, sqlite3_filename zName, sqlite3_file* f, int flags, int* outFlags) {
    File* file = self(f);
    // Left null on failure, so SQLite does not call xClose on a file whose name was not set.
    file->base.pMethods = nullptr;
    if (g.cut) return SQLITE_CANTOPEN;
    // SQLite passes no name for temporary files, so each gets a numbered one of its own.
    std::string name = zName ? std::string(zName) : "temp-" + std::to_string(++g.tempNames);
    auto it = g.files.find(name);
    if (it == g.files.end()) {
        // Creating a file is not counted as a change, so the cut cannot fall on it, and the empty
        // file is there after a cut.
        if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
        it = g.files.emplace(name, std::make_shared<Node>()).first; // a new, empty file
    }
    file->node = it->second.get();
    file->name = new std::string(std::move(name));
    file->deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
    file->base.pMethods = &g.methods;
    if (outFlags) *outFlags = flags;
    return SQLITE_OK;
}
// Takes effect at once and is not held pending. A missing name is no error, and the file must be
// closed because its Node goes with the entry.
int xDelete(sqlite3_vfs*, const char* name, int) {
    if (!survives()) return SQLITE_IOERR_DELETE;
    g.files.erase(name);
    return SQLITE_OK;
}
int xAccess(sqlite3_vfs*, const char* name, int, int* out) {
    if (g.cut) return SQLITE_IOERR_ACCESS;
    *out = g.files.count(name) ? 1 : 0;
    return SQLITE_OK;
}

} // namespace

PowerCutVfs::PowerCutVfs(std::uint64_t cutAt) {
    g.real = sqlite3_vfs_find(nullptr);
    g.vfs = *g.real;
    // Version 2 leaves out the system-call functions copied from the real VFS, and version 2 of
    // the file methods below has shared memory but no memory-mapped reads.
    g.vfs.iVersion = 2;
    g.vfs.zName = "storage-test-power-cut";
    g.vfs.szOsFile = sizeof(File);
    g.vfs.pNext = nullptr;
    g.vfs.xOpen = xOpen;
    g.vfs.xDelete = xDelete;
    g.vfs.xAccess = xAccess;
    g.methods = sqlite3_io_methods{2,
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
                                   nullptr,
                                   nullptr};
    // Each instance starts with an empty disk.
    g.files.clear();
    g.cutAt = cutAt;
    g.events = 0;
    g.cut = false;
    sqlite3_vfs_register(&g.vfs, 1);
}

PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(&g.vfs);
    sqlite3_vfs_register(g.real, 1);
    g.files.clear();
}

// With cutAt 0 a finished run tells how many changes there are to cut at.
std::uint64_t PowerCutVfs::events() const { return g.events; }
bool PowerCutVfs::powerCut() const { return g.cut; }

// Changes nothing in the files, so it can be called again with the same rng for another possible
// outcome.
std::map<std::string, std::string> PowerCutVfs::afterCut(std::mt19937& rng) const {
    std::map<std::string, std::string> disk;
    for (const auto& [name, node] : g.files) {
        // Synced content is the base. Each pending change then gets its own fate, so a later one
        // may survive while an earlier one is lost, as on a disk that reorders writes.
        std::string image = node->durable;
        for (const Pending& p : node->pending) {
            const int fate = static_cast<int>(rng() % 3); // 0 lost, 1 kept, 2 torn
            if (fate == 0) continue;
            if (p.truncate) {
                // A truncation cannot tear, so fates 1 and 2 both keep it. It can also lengthen
                // the image with zeros when the writes before it were lost.
                image.resize(static_cast<std::size_t>(p.offset), '\0');
                continue;
            }
            if (fate == 1) {
                applyWrite(image, p.offset, p.bytes);
                continue;
            }
            // Torn: some of its sectors reached the disk, others did not.
            for (std::size_t at = 0; at < p.bytes.size(); at += kSector) {
                // Decided for each sector: a write of 4096 bytes has 8 of them, and about half are
                // kept. Where one is lost the earlier content stays.
                if (rng() % 2) continue;
                applyWrite(image, p.offset + static_cast<std::int64_t>(at), p.bytes.substr(at, kSector));
            }
        }
        disk.emplace(name, std::move(image));
    }
    return disk;
}

} // namespace storage_test
