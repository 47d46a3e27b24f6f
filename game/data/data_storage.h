#pragma once
// The player's saved progress.
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
class KeyValueStore;
} // namespace eng

namespace Quarnel::Skyvane::DataAssets {

class Contents;

// The player's progress, loaded from and saved to the engine's key-value store under fixed keys.
// One instance for the process (a shared asset), so values survive scene loads.
class DataStorage {
public:
    int TempGold = 0;
    int Score = 0;
    int HighScore = 0;
    int Stage = 0;
    int Gold = 0;
    int Bikenum = 0;
    int Color = 0;
    bool m_ResetAddCoinUI = false;
    bool m_StageUISent = false;
    // Four slots each once LoadData has run; empty before.
    std::vector<bool> m_StageUnlocked;
    std::vector<bool> m_BikeUnlocked;
    bool MuteMusic = false;

    // Where the store and the network state come from, and the catalogue the stored indexes
    // must fall inside. Set once by whoever creates the asset.
    void bind(eng::Engine& engine, const Contents* contents);

    void LoadData();
    void SaveData();
    void ResetSaveData();
    bool CheckInternet();
    void CheckUnlocks() {}
    void EarnXP(int /*xpAmount*/) {}
    void EarnGem(int /*gemAmount*/) {}
    void EarnFans(int /*fanAmount*/) {}

    static constexpr int kUnlockSlots = 4;

    // While a replay plays: saves are skipped, a load rides the replay's bike, and the release
    // puts the saved fields back as they were, so a replayed loss banks and keeps nothing.
    // The run's own Score and TempGold are left as the replay made them, for the lose screen.
    void holdForReplay(int bike);
    void releaseReplayHold();
    bool replayHeld() const { return held_.has_value(); }
    // The player's own best, a replay's run aside.
    int ownHighScore() const { return held_ ? held_->HighScore : HighScore; }

private:
    struct Held {
        int bike = 0;
        int HighScore = 0, Stage = 0, Gold = 0, Bikenum = 0, Color = 0;
        bool MuteMusic = false;
        std::vector<bool> m_StageUnlocked, m_BikeUnlocked;
    };
    std::optional<Held> held_;
    // Another tab's progress came into the store: the fields reload from it, at once or (while a
    // replay holds them) at the release.
    void takeInSaved();
    eng::KeyValueStore* followed_ = nullptr;
    bool savedMoved_ = false;

    eng::Engine* engine_ = nullptr;
    const Contents* contents_ = nullptr;
};

} // namespace Quarnel::Skyvane::DataAssets
