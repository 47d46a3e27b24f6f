#include "game/data/data_storage.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/storage/storage_module.h"
#include "game/data/contents.h"

namespace Quarnel::Skyvane::DataAssets {

namespace {
// With the slot number appended these form stored keys such as m_BikeUnlocked_0, so changing a
// prefix orphans the unlocks already saved.
const char* const kBikeUnlockPrefix = "m_BikeUnlocked_";
const char* const kStageUnlockPrefix = "m_StageUnlocked_";

std::string slotKey(const char* prefix, int i) { return prefix + std::to_string(i); }

// A stored index outside the catalogue (a damaged or hand-edited save) would index past the list
// wherever the selection is used; the first item is always unlocked, so fall back to it.
int checkedIndex(int stored, std::size_t count, const char* key) {
    if (count == 0 || (stored >= 0 && stored < static_cast<int>(count))) return stored;
    eng::logError(std::string("stored \"") + key + "\" " + std::to_string(stored) + " is outside the catalogue of " +
                  std::to_string(count) + "; using 0");
    return 0;
}

// Only an unlocked item can be chosen, so a locked one stored (a damaged or hand-edited save)
// reads as the first item, which is always unlocked.
int unlockedIndex(int index, const std::vector<bool>& unlocked, const char* key, const char* what) {
    if (index <= 0 || index >= static_cast<int>(unlocked.size()) || unlocked[static_cast<std::size_t>(index)]) {
        return index;
    }
    eng::logError(std::string("stored \"") + key + "\" " + std::to_string(index) + " names a " + what +
                  " that is not unlocked; using 0");
    return 0;
}
// How this tab's change of each key combines with another tab's save of it: gold is a total
// both tabs add to and spend from, the best score and the unlocks only grow, and a choice (the
// bike, the stage, the mute switch) is the latest one made.
eng::MergeRules mergeRules() {
    eng::MergeRules rules = {{"Gold", eng::MergeRule::Total}, {"HighScore", eng::MergeRule::Highest}};
    for (int i = 0; i < DataStorage::kUnlockSlots; ++i) {
        rules.emplace(slotKey(kBikeUnlockPrefix, i), eng::MergeRule::Highest);
        rules.emplace(slotKey(kStageUnlockPrefix, i), eng::MergeRule::Highest);
    }
    return rules;
}
} // namespace

// Only the addresses are kept, so both objects must outlive their use here. A null catalogue is
// allowed and skips the index check in LoadData.
void DataStorage::bind(eng::Engine& engine, const Contents* contents) {
    engine_ = &engine;
    contents_ = contents;
}

void DataStorage::LoadData() {
    eng::Storage* storage = engine_ ? engine_->findModule<eng::Storage>() : nullptr;
    if (!storage) {
        eng::logError("player data has no key-value store to load from");
        return;
    }
    eng::KeyValueStore& store = storage->store();
    if (followed_ != &store) {
        followed_ = &store;
        store.setMergeRules(mergeRules());
        store.setTakenInListener([this] { takeInSaved(); });
    }
    Gold = store.getInt("Gold", 0);
    Stage = store.getInt("Stage", 0);
    Bikenum = store.getInt("Bikenum", 0);
    HighScore = store.getInt("HighScore", 0);
    Color = store.getInt("Color", 0);
    MuteMusic = store.getInt("MuteMusic", 0) == 1;
    m_BikeUnlocked.assign(kUnlockSlots, false);
    m_StageUnlocked.assign(kUnlockSlots, false);
    for (int i = 0; i < kUnlockSlots; ++i) {
        m_BikeUnlocked[static_cast<std::size_t>(i)] = store.getInt(slotKey(kBikeUnlockPrefix, i), 0) == 1;
        m_StageUnlocked[static_cast<std::size_t>(i)] = store.getInt(slotKey(kStageUnlockPrefix, i), 0) == 1;
    }
    m_BikeUnlocked[0] = true;
    m_StageUnlocked[0] = true;
    if (contents_) {
        Bikenum = checkedIndex(Bikenum, contents_->m_PlayerBikes.size(), "Bikenum");
        Stage = checkedIndex(Stage, contents_->m_Stages.size(), "Stage");
    }
    Bikenum = unlockedIndex(Bikenum, m_BikeUnlocked, "Bikenum", "bike");
    Stage = unlockedIndex(Stage, m_StageUnlocked, "Stage", "stage");
    // A replay rides its recording's bike, whatever this player has unlocked: on any other it
    // would be another run. Only the catalogue bounds it.
    if (held_) Bikenum = contents_ ? checkedIndex(held_->bike, contents_->m_PlayerBikes.size(), "replay bike") : held_->bike;
}

void DataStorage::SaveData() {
    eng::Storage* storage = engine_ ? engine_->findModule<eng::Storage>() : nullptr;
    if (!storage) {
        eng::logError("player data has no key-value store to save to");
        return;
    }
    if (held_) {
        eng::logInfo("player data: held (a replay or the results preview); nothing is saved");
        return;
    }
    if (m_BikeUnlocked.size() < kUnlockSlots || m_StageUnlocked.size() < kUnlockSlots) {
        // Saving before the first load would overwrite the stored progress with empty values.
        eng::logError("player data saved before it was loaded; the stored progress is kept");
        return;
    }
    eng::KeyValueStore& store = storage->store();
    store.setInt("Gold", Gold);
    store.setInt("HighScore", HighScore);
    store.setInt("Stage", Stage);
    store.setInt("Bikenum", Bikenum);
    store.setInt("Color", Color);
    store.setInt("MuteMusic", MuteMusic ? 1 : 0);
    auto flag = [](const std::vector<bool>& flags, int i) { return flags[static_cast<std::size_t>(i)]; };
    for (int i = 0; i < kUnlockSlots; ++i) store.setInt(slotKey(kBikeUnlockPrefix, i), flag(m_BikeUnlocked, i) ? 1 : 0);
    for (int i = 0; i < kUnlockSlots; ++i)
        store.setInt(slotKey(kStageUnlockPrefix, i), flag(m_StageUnlocked, i) ? 1 : 0);
    store.flush();
}

void DataStorage::ResetSaveData() { SaveData(); }

void DataStorage::takeInSaved() {
    if (held_) savedMoved_ = true;
    else LoadData();
}

void DataStorage::holdForReplay(int bike) {
    if (held_) {
        held_->bike = bike;
        return;
    }
    held_ = Held{bike, HighScore, Stage, Gold, Bikenum, Color, MuteMusic, m_StageUnlocked, m_BikeUnlocked};
    Bikenum = bike;
}

void DataStorage::releaseReplayHold() {
    if (!held_) return;
    HighScore = held_->HighScore;
    Stage = held_->Stage;
    Gold = held_->Gold;
    Bikenum = held_->Bikenum;
    Color = held_->Color;
    MuteMusic = held_->MuteMusic;
    m_StageUnlocked = held_->m_StageUnlocked;
    m_BikeUnlocked = held_->m_BikeUnlocked;
    held_.reset();
    if (savedMoved_) {
        savedMoved_ = false;
        LoadData();
    }
}

// Tells only whether the platform reports a carrier or local network link, not whether a server
// answers. Without a platform module the answer is no.
bool DataStorage::CheckInternet() {
    eng::Platform* platform = engine_ ? engine_->findModule<eng::Platform>() : nullptr;
    if (!platform) return false;
    const eng::Reachability r = platform->reachability();
    return r == eng::Reachability::ViaCarrierData || r == eng::Reachability::ViaLocalNetwork;
}

} // namespace Quarnel::Skyvane::DataAssets
