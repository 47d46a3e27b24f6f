/*
 * Keeps a whole table of keys as one text item that several tabs can share. open() decodes the
 * item, or sets a damaged one aside, and then listens to the writer lock if there is one. A flush
 * goes ahead only when this tab may write: refresh() rebases the pending changes onto what another
 * tab saved, then persist() writes the full table. Both compare against or update base_, the table
 * last read or written, so it has to move along with the item. Lock events drive the same refresh
 * and flush.
 */
#include "engine/storage/local_storage_store.h"

#include <charconv>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr std::string_view kHeader = "skyvane-store 1\n";
// Enough for any real save; past it something is wrong with the item, not the player.
constexpr int kMaxCorruptCopies = 1000;

// Bytes that may stand as they are. Space and newline are excluded because they separate fields
// and lines, and '%' because it starts an escape.
bool plain(unsigned char c) { return c > ' ' && c < 0x7f && c != '%'; }

void appendEscaped(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : s) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and the
        // shift below would index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (plain(c)) {
            out += ch;
        } else {
            // High digit first: a space (0x20) becomes %20, and the UTF-8 bytes C3 A9 become
            // %C3%A9.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

// Takes only the capitals that appendEscaped writes: 'a' gives -1, so %2a is refused while %2A
// reads as '*'.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            // Both digits must lie inside the text: for "%4" the test is 2 >= 2 and refuses it,
            // for "%41" it is 2 >= 3 and goes on.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hexDigit(s[i + 1]);
            const int lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (plain(c)) {
            out += s[i];
        } else {
            // A raw byte that appendEscaped would have escaped means the text was not written by
            // encodeStoreItem.
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

std::string encodeStoreItem(const StoreMap& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            out += "i ";
            appendEscaped(out, key);
            out += ' ';
            out += std::to_string(*i);
        } else {
            out += "s ";
            appendEscaped(out, key);
            out += ' ';
            appendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    return out;
}

std::optional<StoreMap> decodeStoreItem(std::string_view text) {
    // A text shorter than the header fails here too, since substr stops at its end. The header
    // alone decodes to an empty table.
    if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    text.remove_prefix(kHeader.size());
    StoreMap values;
    while (!text.empty()) {
        // Splitting at newlines cannot cut a value in two, because one inside a key or string is
        // written as %0A.
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt; // cut short
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line.size() < 3 || line[1] != ' ') return std::nullopt;
        // An escaped key holds no space, so the first one from index 2 ends it. In "i KEY 12" gap
        // is 5: the key is the 3 characters from index 2, and raw is "12".
        const std::size_t gap = line.find(' ', 2);
        if (gap == std::string_view::npos) return std::nullopt;
        std::optional<std::string> key = unescape(line.substr(2, gap - 2));
        const std::string_view raw = line.substr(gap + 1);
        if (!key) return std::nullopt;
        if (line[0] == 'i') {
            int v = 0;
            const auto [ptr, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
            // The number must fill the field: "12x" leaves ptr at the 'x', and a value too large
            // for int sets ec. One bad line rejects the whole item, so a table is never loaded in
            // part.
            if (ec != std::errc{} || ptr != raw.data() + raw.size() || raw.empty()) return std::nullopt;
            values.insert_or_assign(std::move(*key), v);
        } else if (line[0] == 's') {
            std::optional<std::string> v = unescape(raw);
            if (!v) return std::nullopt;
            values.insert_or_assign(std::move(*key), std::move(*v));
        } else {
            return std::nullopt;
        }
    }
    return values;
}

namespace {

// Copies a damaged item to the first free `<name>.corrupt-<n>`; false (logged) when it cannot be.
bool setAside(StorageArea& area, const std::string& name, const std::string& text) {
    std::string error = "no free name";
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        const std::string aside = name + ".corrupt-" + std::to_string(n);
        const StoredItem taken = area.getItem(aside);
        // A failed read doesn't tell whether the name is free, so the search stops here and no
        // earlier copy is written over.
        if (taken.failed()) {
            error = taken.error;
            break;
        }
        if (taken.text) continue;
        if (area.setItem(aside, text, error)) {
            logWarning("storage: the damaged save is kept as '" + aside + "'");
            return true;
        }
    }
    logError("storage: the damaged save '" + name + "' could not be set aside (" + error + "); it is left untouched");
    return false;
}

} // namespace

LocalStorageStore::LocalStorageStore(std::unique_ptr<StorageArea> area, std::string name,
                                     std::unique_ptr<WriterLock> lock)
    : area_(std::move(area)), name_(std::move(name)), lock_(std::move(lock)) {}

LocalStorageStore::~LocalStorageStore() {
    // The listener holds a bare pointer to this store, so it is removed before the members are
    // destroyed.
    if (lock_) lock_->setListener(nullptr);
}

std::unique_ptr<LocalStorageStore> LocalStorageStore::open(std::unique_ptr<StorageArea> area, std::string name,
                                                           std::unique_ptr<WriterLock> lock) {
    const StoredItem item = area->getItem(name);
    if (item.failed()) {
        logError("storage: the save '" + name + "' cannot be read (" + item.error + "); it is left untouched");
        return nullptr;
    }
    StoreMap values;
    if (item.text) {
        if (std::optional<StoreMap> decoded = decodeStoreItem(*item.text)) {
            values = std::move(*decoded);
        } else {
            logError("storage: the save '" + name +
                     "' is damaged or not one of ours; setting it aside and starting afresh");
            if (!setAside(*area, name, *item.text)) return nullptr;
        }
    }
    std::unique_ptr<LocalStorageStore> store(new LocalStorageStore(std::move(area), std::move(name), std::move(lock)));
    // Copied before the move on the next line, so the base and the cache start out equal.
    store->base_ = values;
    store->load(std::move(values));
    if (WriterLock* l = store->lock_.get()) {
        l->setListener([s = store.get()](WriterLock::Event e) { s->lockEvent(e); });
        // The lock may have been decided before the listener was set, so that state is acted on
        // now. While it is still asking there is nothing to do.
        if (l->state() != WriterLock::State::Asking) store->lockEvent(WriterLock::Event::StateChanged);
    }
    return store;
}

StoreNotice LocalStorageStore::notice() const {
    // Worked out from the lock at each call, so this notice ends by itself when the lock changes
    // hands, and the stored one shows again.
    if (lock_ && lock_->state() == WriterLock::State::HeldElsewhere) return StoreNotice::OtherTab;
    return CachedStore::notice();
}

bool LocalStorageStore::flush() {
    if (!hasPendingWrites()) return true;
    // Said once when the wait began; the changes wait for this tab's turn.
    if (!mayWrite()) return false;
    // Has to come before the write: persist() replaces the whole item and would drop what another
    // tab saved in the meantime.
    refresh();
    return CachedStore::flush();
}

void LocalStorageStore::refresh() {
    const StoredItem item = area_->getItem(name_);
    if (!item.failed() && !item.text && base_.empty()) return; // never saved yet
    if (item.failed() || !item.text) {
        // Nothing to take in: this tab's values stand, and its next save writes them whole.
        if (!unreadSaid_) {
            logWarning("storage: " + describe() + " could not be read again (" +
                       (item.failed() ? item.error : std::string("it is gone")) + "); this tab's values are kept");
        }
        unreadSaid_ = true;
        return;
    }
    std::optional<StoreMap> theirs = decodeStoreItem(*item.text);
    if (!theirs) {
        if (*item.text == setAside_) return; // kept aside already; this tab's next save replaces it
        setAside_ = *item.text;
        logError("storage: " + describe() + " was written damaged or by another program; setting it aside");
        setAside(*area_, name_, *item.text);
        return;
    }
    // Also true after this tab's own save, since persist() sets base_ to what it wrote. Pending
    // changes stay as they are.
    if (*theirs == base_) return;
    // Computed before load(), which drops the pending changes, and before base_ moves on, since
    // the merge needs the old base.
    const StoreChanges merged = rebaseChanges(*theirs, base_, pendingChanges(), rules_);
    base_ = *theirs;
    load(std::move(*theirs));
    // Replayed through the ordinary setters so that they are pending again and go out with the
    // next flush. An entry without a value is a deletion.
    for (const auto& [key, value] : merged) {
        if (!value) deleteKey(key);
        else if (const int* i = std::get_if<int>(&*value)) setInt(key, *i);
        else setString(key, std::get<std::string>(*value));
    }
    logInfo("storage: took in the progress another tab saved in " + describe() +
            (merged.empty() ? std::string() : "; this tab's changes are kept on top"));
    // Called last, when the cache already holds the merged values, so a listener that reloads sees
    // the final ones.
    if (takenIn_) takenIn_();
}

void LocalStorageStore::lockEvent(WriterLock::Event event) {
    if (event == WriterLock::Event::SaveMayHaveChanged) {
        refresh();
        return;
    }
    // The event only says that something changed; what to do depends on the state the lock has
    // now.
    switch (lock_->state()) {
    case WriterLock::State::Held:
        if (waitSaid_) logInfo("storage: the other tab has closed; this tab saves the progress now");
        waitSaid_ = false;
        // The result can be ignored: after a failure the changes stay pending for a later flush.
        flush();
        break;
    case WriterLock::State::HeldElsewhere:
        if (!waitSaid_) {
            logWarning("storage: the game is open in another tab, which saves the progress; this tab's progress "
                       "is kept in memory, and saved if that tab closes first");
        }
        waitSaid_ = true;
        refresh();
        break;
    case WriterLock::State::Asking: break;
    }
}

bool LocalStorageStore::persist(const StoreChanges&, const StoreMap& values) {
    std::string error;
    // One setItem: the browser keeps the old item whole when it refuses the new one.
    if (area_->setItem(name_, encodeStoreItem(values), error)) {
        if (saveFailing_) logWarning("storage: saved " + describe() + " again; nothing was lost");
        saveFailing_ = false;
        unreadSaid_ = false;
        // Without this the next refresh() would take this tab's own save for another tab's and
        // merge it in.
        base_ = values;
        setNotice(StoreNotice::None);
        return true;
    }
    if (!saveFailing_) {
        logError("storage: saving " + describe() + " failed (" + error +
                 "); the previous save is kept, and this progress is kept in memory and saved at the next try");
    }
    saveFailing_ = true;
    setNotice(StoreNotice::Retrying);
    return false;
}

} // namespace eng
