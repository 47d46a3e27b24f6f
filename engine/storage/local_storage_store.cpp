#include "engine/storage/local_storage_store.h"

#include <charconv>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr std::string_view kHeader = "skyvane-store 1\n";
// Enough for any real save; past it something is wrong with the item, not the player.
constexpr int kMaxCorruptCopies = 1000;

bool plain(unsigned char c) { return c > ' ' && c < 0x7f && c != '%'; }

void appendEscaped(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (plain(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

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
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hexDigit(s[i + 1]);
            const int lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (plain(c)) {
            out += s[i];
        } else {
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
    if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    text.remove_prefix(kHeader.size());
    StoreMap values;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt; // cut short
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line.size() < 3 || line[1] != ' ') return std::nullopt;
        const std::size_t gap = line.find(' ', 2);
        if (gap == std::string_view::npos) return std::nullopt;
        std::optional<std::string> key = unescape(line.substr(2, gap - 2));
        const std::string_view raw = line.substr(gap + 1);
        if (!key) return std::nullopt;
        if (line[0] == 'i') {
            int v = 0;
            const auto [ptr, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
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

LocalStorageStore::LocalStorageStore(std::unique_ptr<StorageArea> area, std::string name)
    : area_(std::move(area)), name_(std::move(name)) {}

std::unique_ptr<LocalStorageStore> LocalStorageStore::open(std::unique_ptr<StorageArea> area, std::string name) {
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
            std::string error = "no free name";
            bool kept = false;
            for (int n = 1; n <= kMaxCorruptCopies && !kept; ++n) {
                const std::string aside = name + ".corrupt-" + std::to_string(n);
                const StoredItem taken = area->getItem(aside);
                if (taken.failed()) {
                    error = taken.error;
                    break;
                }
                if (taken.text) continue;
                kept = area->setItem(aside, *item.text, error);
                if (kept) logWarning("storage: the damaged save is kept as '" + aside + "'");
            }
            if (!kept) {
                logError("storage: the damaged save '" + name + "' could not be set aside (" + error +
                         "); it is left untouched");
                return nullptr;
            }
        }
    }
    std::unique_ptr<LocalStorageStore> store(new LocalStorageStore(std::move(area), std::move(name)));
    store->load(std::move(values));
    return store;
}

bool LocalStorageStore::persist(const StoreChanges&, const StoreMap& values) {
    std::string error;
    // One setItem: the browser keeps the old item whole when it refuses the new one.
    if (area_->setItem(name_, encodeStoreItem(values), error)) {
        if (saveFailing_) logWarning("storage: saved " + describe() + " again; nothing was lost");
        saveFailing_ = false;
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
