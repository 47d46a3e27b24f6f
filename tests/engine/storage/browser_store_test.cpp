// The browser build's store through the page's own glue (node's stand-in for localStorage):
// quota exceeded, storage switched off, a read or a write that throws, a damaged or foreign item.
#ifdef __EMSCRIPTEN__
#include "engine/core/log.h"
#include "engine/storage/local_storage_store.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/open_store.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace {

// Opens the store through eng::openKeyValueStore and steers the page's storage from the test
// through two JavaScript globals, one holding faults and one holding items. The fixture seeds one
// good item before each test; a test then sets a fault, opens or flushes the store, and looks at
// the raw item, the log and the notice. The faults and items outlive a single test, so the fixture
// resets them.
const char* const kName = "/libsdl/test/progress.db";

// clang-format off
EM_JS(void, setFaults, (int disabled, const char* read, const char* write), {
    const f = globalThis.skyvaneStorageFaults;
    f.disabled = !!disabled;
    f.read = read ? UTF8ToString(read) : null;
    f.write = write ? UTF8ToString(write) : null;
});
EM_JS(void, putItem, (const char* key, const char* value), {
    globalThis.skyvaneStorageItems.set(UTF8ToString(key), UTF8ToString(value));
});
// Returns a malloc'd copy the caller must free, or null when the key is absent. The extra byte is
// for the terminating zero that stringToUTF8 writes.
EM_JS(char*, itemText, (const char* key), {
    const v = globalThis.skyvaneStorageItems.get(UTF8ToString(key));
    if (v === undefined) return 0;
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(void, clearItems, (), { globalThis.skyvaneStorageItems.clear(); });
// clang-format on

std::string item(const std::string& key) {
    char* p = itemText(key.c_str());
    // An absent item reads as "(none)", so it can't be mistaken for an empty one.
    if (!p) return "(none)";
    std::string s(p);
    std::free(p);
    return s;
}

struct BrowserStore : ::testing::Test {
    const std::string good = eng::encodeStoreItem({{"Gold", 500}});
    void SetUp() override {
        clearItems();
        setFaults(0, nullptr, nullptr);
        putItem(kName, good.c_str());
    }
    // Clears the faults even after a failed assertion, so they can't leak into later tests.
    void TearDown() override { setFaults(0, nullptr, nullptr); }
};

struct WriteFault {
    const char* name;
};
void PrintTo(const WriteFault& c, std::ostream* os) { *os << c.name; }

class RefusedWrite : public BrowserStore, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(RefusedWrite, KeepsTheGoodItemSaysSoOnceAndSavesLater) {
    std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(kName);
    ASSERT_NE(dynamic_cast<eng::LocalStorageStore*>(store.get()), nullptr);
    EXPECT_EQ(store->getInt("Gold"), 500);
    // The fault is set only after the open, so the store has already loaded 500 and just its
    // writes fail.
    setFaults(0, nullptr, GetParam().name);
    eng::LogCapture log;
    for (int gold = 600; gold < 603; ++gold) {
        store->setInt("Gold", gold);
        EXPECT_FALSE(store->flush());
    }
    EXPECT_EQ(log.count(GetParam().name), 1u);
    EXPECT_EQ(store->notice(), eng::StoreNotice::Retrying);
    EXPECT_EQ(item(kName), good);
    setFaults(0, nullptr, nullptr);
    // No new setInt comes first: the flush succeeds with the value left pending by the refused
    // ones, 602 from the loop's last round.
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(item(kName), eng::encodeStoreItem({{"Gold", 602}}));
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedWrite,
                         ::testing::Values(WriteFault{"QuotaExceededError"}, WriteFault{"InvalidStateError"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(BrowserStore, StorageSwitchedOffOrUnreadablePlaysInMemoryAndNeverWritesTheItem) {
    struct Case {
        bool disabled;
        const char* read;
        const char* said;
    };
    // With storage disabled the open finds nothing to use; with a read error storage is there but
    // its content is unknown. Both must end in a MemoryStore.
    for (const Case& c :
         {Case{true, nullptr, "no usable localStorage"}, Case{false, "SecurityError", "cannot be read"}}) {
        SCOPED_TRACE(c.said);
        setFaults(c.disabled, c.read, nullptr);
        eng::LogCapture log;
        std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(kName);
        ASSERT_NE(dynamic_cast<eng::MemoryStore*>(store.get()), nullptr);
        EXPECT_EQ(log.count(c.said), 1u);
        EXPECT_EQ(store->notice(), eng::StoreNotice::MemoryOnly);
        store->setInt("Gold", 1);
        store->flush();
        setFaults(0, nullptr, nullptr);
        // item() reads the page's map directly, so this sees the seeded 500 untouched by the 1 set
        // above.
        EXPECT_EQ(item(kName), good);
    }
}

TEST_F(BrowserStore, ADamagedOrForeignItemIsKeptAsideAndTheGameStartsAfresh) {
    for (const std::string& bad : {std::string("skyvane-store 1\ni Gold 5"), std::string("{\"Gold\":5}")}) {
        SCOPED_TRACE(bad);
        // Without this the second round would find .corrupt-1 taken by the first round's text, and
        // the check on that name would fail.
        clearItems();
        putItem(kName, bad.c_str());
        std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(kName);
        ASSERT_NE(dynamic_cast<eng::LocalStorageStore*>(store.get()), nullptr);
        EXPECT_FALSE(store->hasKey("Gold"));
        EXPECT_EQ(item(std::string(kName) + ".corrupt-1"), bad);
    }
}

} // namespace
#endif
