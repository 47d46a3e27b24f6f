#pragma once
// The persistent key-value store: integers and strings under text keys, written out on flush().
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/store_merge.h"

namespace eng {

// What the player is told while progress is not reaching storage; the text is storeNoticeText's.
enum class StoreNotice {
    None,          // saved as it changes
    Retrying,      // saves fail for now (a full disk, an I/O error); kept in memory, tried again
    MemoryOnly,    // nowhere to save (no rights, no storage): kept until the game closes
    OtherInstance, // another copy of the game holds the store
    OtherTab,      // another tab of the browser saves the progress; this one's waits until it closes
    Damaged,       // the save could not be read and was kept aside; told for the rest of the run
    Count
};
// One short sentence, English; empty for None.
const char* storeNoticeText(StoreNotice notice);

// Writes are pending until flush(); reads always see them. Each key holds either an integer
// or a string: reading it as the other type returns the default (the value is left alone).
// Not thread-safe: one owner, the main thread.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;

    // Every key with its value as text (integers in decimal), sorted by key byte order.
    virtual std::vector<std::pair<std::string, std::string>> entries() const = 0;

    // Makes every pending write durable at once. False (and logged) when it failed; the writes
    // then stay pending, so a later flush retries them.
    virtual bool flush() = 0;

    // Whether progress is reaching storage, for a notice on screen.
    virtual StoreNotice notice() const { return StoreNotice::None; }

    // For a save another writer can change underneath (a browser's other tabs): how a change made
    // here combines with a newer saved value, and what to call right after such values were taken
    // in, so whoever keeps copies of them reloads before it saves again. Others ignore both.
    virtual void setMergeRules(MergeRules /*rules*/) {}
    virtual void setTakenInListener(std::function<void()> /*listener*/) {}
};

} // namespace eng
