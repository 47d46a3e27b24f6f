// One save shared by several writers, as a browser's tabs of one profile share localStorage:
// whoever writes never saves values older than the item's, what both sides did survives, and
// only the holder of the writer lock writes at all.
#include "engine/core/log.h"
#include "engine/storage/local_storage_store.h"
#include "engine/storage/store_merge.h"
#include "memory_storage_area.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace {

using storage_test::AreaItems;
using storage_test::MemoryStorageArea;
using State = eng::WriterLock::State;
using Event = eng::WriterLock::Event;

const eng::MergeRules kRules = {{"Gold", eng::MergeRule::Total}, {"HighScore", eng::MergeRule::Highest}};

// The page's lock as a test drives it: the state is whatever the test says, told as the page would.
class HandLock final : public eng::WriterLock {
public:
    explicit HandLock(State s) : state_(s) {}
    State state() const override { return state_; }
    void become(State s) {
        state_ = s;
        tell(Event::StateChanged);
    }
    void saveMayHaveChanged() { tell(Event::SaveMayHaveChanged); }

private:
    State state_;
};

struct Tab {
    std::unique_ptr<eng::LocalStorageStore> store;
    HandLock* lock = nullptr;
    int takenIn = 0;
};

Tab openTab(const std::shared_ptr<AreaItems>& items, std::optional<State> locked = std::nullopt) {
    Tab tab;
    std::unique_ptr<HandLock> lock;
    if (locked) {
        lock = std::make_unique<HandLock>(*locked);
        tab.lock = lock.get();
    }
    tab.store = eng::LocalStorageStore::open(std::make_unique<MemoryStorageArea>(items), "progress", std::move(lock));
    tab.store->setMergeRules(kRules);
    return tab;
}

eng::StoreMap saved(const AreaItems& items) { return eng::decodeStoreItem(items.items.at("progress")).value(); }

struct MergeCase {
    const char* name;
    eng::StoreMap theirs, base;
    eng::StoreChanges mine, expected;
};
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, KeepsWhatBothSidesDid) {
    const MergeCase& c = GetParam();
    EXPECT_EQ(eng::rebaseChanges(c.theirs, c.base, c.mine, kRules), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rules, Merge,
    ::testing::Values(
        MergeCase{"gold banked on both sides adds up", {{"Gold", 508}}, {{"Gold", 500}}, {{"Gold", 502}}, {{"Gold", 510}}},
        MergeCase{"gold spent here comes off theirs", {{"Gold", 600}}, {{"Gold", 500}}, {{"Gold", 0}}, {{"Gold", 100}}},
        MergeCase{"gold spent on both sides stops at zero", {{"Gold", 0}}, {{"Gold", 1000}}, {{"Gold", 0}}, {{"Gold", 0}}},
        MergeCase{"a total near the top stays an integer", {{"Gold", INT_MAX}}, {{"Gold", 0}}, {{"Gold", 5}}, {{"Gold", INT_MAX}}},
        MergeCase{"gold on a save that had none", {{"Gold", 30}}, {}, {{"Gold", 7}}, {{"Gold", 37}}},
        MergeCase{"the higher best score stands", {{"HighScore", 90}}, {{"HighScore", 10}}, {{"HighScore", 50}}, {{"HighScore", 90}}},
        MergeCase{"a better best score here wins", {{"HighScore", 90}}, {{"HighScore", 10}}, {{"HighScore", 95}}, {{"HighScore", 95}}},
        MergeCase{"a choice made here wins", {{"Bikenum", 2}}, {{"Bikenum", 0}}, {{"Bikenum", 1}}, {{"Bikenum", 1}}},
        MergeCase{"text is the latest", {{"Gold", std::string("x")}}, {{"Gold", 1}}, {{"Gold", 4}}, {{"Gold", 4}}},
        MergeCase{"a deletion here stays one", {{"Gold", 9}}, {{"Gold", 1}}, {{"Gold", std::nullopt}}, {{"Gold", std::nullopt}}},
        MergeCase{"keys only they changed are left to them", {{"Gold", 9}, {"MuteMusic", 1}}, {}, {{"Color", 3}}, {{"Color", 3}}}),
    [](const ::testing::TestParamInfo<MergeCase>& c) {
        std::string n = c.param.name;
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });
// clang-format on

TEST(SharedSave, AWriteNeverPutsOlderValuesOverTheSave) {
    // The fault as a player met it: tab A banks a run, then tab B (which loaded before it) saves
    // its mute switch, writing its whole save, A's gold with it.
    auto items = std::make_shared<AreaItems>();
    items->items["progress"] = eng::encodeStoreItem({{"Gold", 500}, {"HighScore", 10}, {"MuteMusic", 0}});
    Tab a = openTab(items);
    Tab b = openTab(items);
    for (int run : {2, 2, 8}) {
        a.store->setInt("Gold", a.store->getInt("Gold") + run);
        ASSERT_TRUE(a.store->flush());
    }
    a.store->setInt("HighScore", 70);
    ASSERT_TRUE(a.store->flush());
    b.store->setInt("MuteMusic", 1);
    b.store->setInt("Gold", b.store->getInt("Gold") + 5); // its own run, banked on its old total
    b.store->setInt("HighScore", 40);
    ASSERT_TRUE(b.store->flush());
    EXPECT_EQ(saved(*items), (eng::StoreMap{{"Gold", 517}, {"HighScore", 70}, {"MuteMusic", 1}}));
    EXPECT_EQ(b.store->getInt("Gold"), 517) << "what it wrote is what it now shows";

    // And back: A's next save takes in B's.
    a.store->setInt("Color", 3);
    ASSERT_TRUE(a.store->flush());
    EXPECT_EQ(saved(*items), (eng::StoreMap{{"Color", 3}, {"Gold", 517}, {"HighScore", 70}, {"MuteMusic", 1}}));
}

TEST(SharedSave, ATabWaitingForTheLockSaysSoWritesNothingAndTakesOverWithBothTabsProgress) {
    auto items = std::make_shared<AreaItems>();
    items->items["progress"] = eng::encodeStoreItem({{"Gold", 500}});
    Tab a = openTab(items, State::Held);
    eng::LogCapture log;
    Tab b = openTab(items, State::HeldElsewhere);
    b.store->setTakenInListener([&b] { ++b.takenIn; });
    EXPECT_EQ(b.store->notice(), eng::StoreNotice::OtherTab);
    EXPECT_EQ(a.store->notice(), eng::StoreNotice::None);
    EXPECT_EQ(log.count("open in another tab"), 1u);

    const int writes = items->writes;
    b.store->setInt("Gold", 600); // a rewarded video in the waiting tab
    b.store->setInt("MuteMusic", 1);
    EXPECT_FALSE(b.store->flush());
    EXPECT_FALSE(b.store->flush());
    EXPECT_EQ(items->writes, writes);
    EXPECT_EQ(log.count("open in another tab"), 1u);

    a.store->setInt("Gold", 512);
    ASSERT_TRUE(a.store->flush());
    // The storage event: B shows A's gold with its own on top, still without writing.
    b.lock->saveMayHaveChanged();
    EXPECT_EQ(b.takenIn, 1);
    EXPECT_EQ(b.store->getInt("Gold"), 612);
    EXPECT_EQ(items->writes, writes + 1);
    b.lock->saveMayHaveChanged(); // nothing new: nothing taken in
    EXPECT_EQ(b.takenIn, 1);

    a.store->setInt("Gold", 520);
    ASSERT_TRUE(a.store->flush());
    a.store.reset(); // A closes: B's turn
    b.lock->become(State::Held);
    EXPECT_EQ(b.store->notice(), eng::StoreNotice::None);
    EXPECT_FALSE(b.store->hasPendingWrites());
    EXPECT_EQ(saved(*items), (eng::StoreMap{{"Gold", 620}, {"MuteMusic", 1}}));
    EXPECT_EQ(b.store->getInt("Gold"), 620);
    EXPECT_EQ(log.count("saves the progress now"), 1u);
}

TEST(SharedSave, NothingIsWrittenBeforeTheLockAnswers) {
    auto items = std::make_shared<AreaItems>();
    Tab t = openTab(items, State::Asking);
    t.store->setInt("Gold", 5);
    EXPECT_FALSE(t.store->flush());
    EXPECT_EQ(t.store->notice(), eng::StoreNotice::None);
    EXPECT_EQ(items->writes, 0);
    t.lock->become(State::Held);
    EXPECT_EQ(saved(*items), (eng::StoreMap{{"Gold", 5}}));
}

TEST(SharedSave, AnItemGoneOrDamagedUnderneathIsNotTakenIn) {
    auto items = std::make_shared<AreaItems>();
    items->items["progress"] = eng::encodeStoreItem({{"Gold", 500}});
    Tab t = openTab(items, State::Held);
    eng::LogCapture log;
    items->items.erase("progress");
    t.lock->saveMayHaveChanged();
    EXPECT_EQ(t.store->getInt("Gold"), 500);
    items->items["progress"] = "garbage";
    t.lock->saveMayHaveChanged();
    EXPECT_EQ(t.store->getInt("Gold"), 500);
    EXPECT_EQ(items->items.at("progress.corrupt-1"), "garbage");
    EXPECT_EQ(items->items.count("progress.corrupt-2"), 0u);
    t.store->setInt("MuteMusic", 1);
    ASSERT_TRUE(t.store->flush());
    EXPECT_EQ(saved(*items), (eng::StoreMap{{"Gold", 500}, {"MuteMusic", 1}}));
}

} // namespace
