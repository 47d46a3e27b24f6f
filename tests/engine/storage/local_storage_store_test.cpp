// The browser store's own behaviour: one item per save, damaged items set aside, refused writes.
#include "engine/core/log.h"
#include "engine/storage/local_storage_store.h"
#include "memory_storage_area.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using storage_test::AreaItems;
using storage_test::MemoryStorageArea;

// Drives LocalStorageStore over a MemoryStorageArea, whose AreaItems the test keeps through a
// shared pointer. That lets a test seed or inspect raw text, switch read and write refusals on,
// count writes, and open a second store on the same items to see what was really saved. Two
// further tests check the item's text encoding by itself. The store opened here always uses the
// key "progress".
std::unique_ptr<eng::LocalStorageStore> openOn(const std::shared_ptr<AreaItems>& items) {
    return eng::LocalStorageStore::open(std::make_unique<MemoryStorageArea>(items), "progress");
}

TEST(LocalStorageItem, AnyBytesRoundTripAsPlainText) {
    // Covers an empty key, the lowest int, whitespace, a percent sign, non-ASCII text and an empty
    // string. The explicit length 3 matters: without it the string would end at its leading zero
    // byte.
    const eng::StoreMap values = {
        {"", 1},
        {"Gold", INT_MIN},
        {"spaced key", std::string("two\nlines and 100% \r\t")},
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", std::string("\xD9\x81\xD8\xA7")},
        {"bytes", std::string("\x00\x01\xFF", 3)},
        {"empty", std::string()},
    };
    const std::string text = eng::encodeStoreItem(values);
    for (char c : text) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and the range
        // check misleading.
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == '\n' || (u >= 0x20 && u < 0x7f)) << "byte " << int(u);
    }
    EXPECT_EQ(eng::decodeStoreItem(text), values);
}

TEST(LocalStorageItem, DamagedTextIsRejected) {
    const std::string good = eng::encodeStoreItem({{"Gold", 5}, {"Name", std::string("a b")}});
    // Proves the base text decodes, so each rejection below comes from the damage added to it.
    ASSERT_TRUE(eng::decodeStoreItem(good));
    // Besides cut or foreign text, the appended lines try a missing value, trailing characters, a
    // number too large for int (99999999999), an unknown type letter, broken percent escapes and
    // an unescaped space. One bad line rejects the whole item, though the lines before it are
    // good.
    for (const std::string& bad : {
             std::string(""), std::string("{\"Gold\":5}"), good.substr(0, good.size() - 1), // cut short
             good + "i Gold\n", good + "i Gold 12x\n", good + "i Gold 99999999999\n", good + "x Gold 1\n",
             good + "s Name %4\n", good + "s Name %ZZ\n", good + "s Name a b\n"}) {
        EXPECT_FALSE(eng::decodeStoreItem(bad)) << bad;
    }
}

TEST(LocalStorageStore, AFlushIsOneWriteOfTheWholeSave) {
    auto items = std::make_shared<AreaItems>();
    auto store = openOn(items);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->flush()); // nothing pending: nothing written
    EXPECT_EQ(items->writes, 0);
    store->setInt("Gold", 40);
    store->setString("CURRENT_LANGUAGE", "EN");
    ASSERT_TRUE(store->flush());
    // Two changed keys still cost one write, since both go into the same item.
    EXPECT_EQ(items->writes, 1);
    EXPECT_EQ(items->items.size(), 1u);
    EXPECT_EQ(eng::decodeStoreItem(items->items.at("progress")), (eng::StoreMap{{"CURRENT_LANGUAGE", std::string("EN")}, {"Gold", 40}}));
}

TEST(LocalStorageStore, ARefusedWriteKeepsTheOldSaveAndRetriesLater) {
    auto items = std::make_shared<AreaItems>();
    auto store = openOn(items);
    store->setInt("Gold", 10);
    ASSERT_TRUE(store->flush());
    const std::string saved = items->items.at("progress");

    items->refuseWrites = true;
    store->setInt("Gold", 25);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(items->items.at("progress"), saved);
    // The refused value stays in the running store, while the item above still holds the 10 saved
    // earlier.
    EXPECT_EQ(store->getInt("Gold"), 25);

    items->refuseWrites = false;
    ASSERT_TRUE(store->flush());
    // A fresh store on the same items sees only what was written, so 25 here proves the retry
    // landed without another setInt.
    EXPECT_EQ(openOn(items)->getInt("Gold"), 25);
}

TEST(LocalStorageStore, AFailingSaveIsSaidOnceShownAndSavedOnceItCanBe) {
    auto items = std::make_shared<AreaItems>();
    auto store = openOn(items);
    store->setInt("Gold", 10);
    ASSERT_TRUE(store->flush());
    const std::string saved = items->items.at("progress");

    items->refuseWrites = true;
    eng::LogCapture log;
    for (int gold = 11; gold <= 13; ++gold) {
        store->setInt("Gold", gold);
        EXPECT_FALSE(store->flush());
    }
    // Three refused flushes log the error once; the notice carries the state in between.
    EXPECT_EQ(log.count("QuotaExceededError"), 1u);
    EXPECT_EQ(store->notice(), eng::StoreNotice::Retrying);
    EXPECT_EQ(items->items.at("progress"), saved);

    items->refuseWrites = false;
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->notice(), eng::StoreNotice::None);
    // The recovery is logged too, once, when the flush that succeeds ends the failing spell.
    EXPECT_EQ(log.count("again"), 1u);
    EXPECT_EQ(openOn(items)->getInt("Gold"), 13);
}

TEST(LocalStorageStore, ASaveThatCannotBeReadIsNeverWrittenOver) {
    auto items = std::make_shared<AreaItems>();
    // Seeded straight into the map, which leaves the write counter at 0 for the check below.
    items->items["progress"] = eng::encodeStoreItem({{"Gold", 500}});
    items->refuseReads = true;
    eng::LogCapture log;
    // A null store, not an empty one: an empty store's next flush would replace the 500 gold.
    EXPECT_EQ(openOn(items), nullptr);
    EXPECT_EQ(log.count("cannot be read"), 1u);
    EXPECT_EQ(items->writes, 0);
}

TEST(LocalStorageStore, ADamagedSaveIsSetAsideNotOverwritten) {
    auto items = std::make_shared<AreaItems>();
    items->items["progress"] = "garbage";
    // Occupies the first set-aside name, so the new garbage must go to .corrupt-2 and the older
    // copy survives.
    items->items["progress.corrupt-1"] = "older garbage";
    auto store = openOn(items);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(items->items.at("progress.corrupt-1"), "older garbage");
    EXPECT_EQ(items->items.at("progress.corrupt-2"), "garbage");
    store->setInt("Gold", 3);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(openOn(items)->getInt("Gold"), 3);

    // Where it cannot be set aside, the store does not open at all: the caller falls back to
    // memory and the damaged save stays for recovery by hand.
    auto full = std::make_shared<AreaItems>();
    full->items["progress"] = "garbage";
    // Setting aside is itself a write, so refusing writes blocks it.
    full->refuseWrites = true;
    EXPECT_EQ(openOn(full), nullptr);
    EXPECT_EQ(full->items.at("progress"), "garbage");
}

} // namespace
