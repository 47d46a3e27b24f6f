#include "engine/storage/web/browser_storage_area.h"

#include <emscripten.h>

#include <cstdlib>

// Strings cross as UTF-8; a null result means "none". Returned strings are malloc'd here and
// freed by the caller.
// clang-format off
// Readable is enough: a full store (or one that refuses every write, as some private windows
// do) still holds the save to play from, and each refused write is said and retried.
EM_JS(int, skyvane_local_storage_usable, (), {
    try {
        const s = globalThis.localStorage;
        if (!s) return 0;
        s.getItem("skyvane:probe");
        return 1;
    } catch (e) {
        return 0;
    }
});

// *failed is set when the read threw; the result is then the reason, not the item.
EM_JS(char*, skyvane_local_storage_get, (const char* key, int* failed), {
    let v = null;
    HEAP32[failed >> 2] = 0;
    try {
        v = globalThis.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        HEAP32[failed >> 2] = 1;
        v = String((e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : e)) || "read failed";
    }
    if (v === null) return 0;
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

EM_JS(char*, skyvane_local_storage_set, (const char* key, const char* value), {
    try {
        globalThis.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        // Gives "name: message" when the exception has both, otherwise whichever part exists or
        // the thrown value itself.
        const m = String((e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : e));
        // The extra byte holds the terminator, which lengthBytesUTF8 does not count: "full" needs
        // 5.
        const n = lengthBytesUTF8(m) + 1;
        const p = _malloc(n);
        stringToUTF8(m, p, n);
        return p;
    }
});
// clang-format on

namespace eng {

namespace {
// Takes ownership of p, which must not be null; callers test for that first.
std::string take(char* p) {
    std::string s(p);
    std::free(p);
    return s;
}
} // namespace

std::unique_ptr<BrowserStorageArea> BrowserStorageArea::open() {
    if (!skyvane_local_storage_usable()) return nullptr;
    return std::unique_ptr<BrowserStorageArea>(new BrowserStorageArea());
}

StoredItem BrowserStorageArea::getItem(std::string_view key) const {
    int failed = 0;
    char* v = skyvane_local_storage_get(std::string(key).c_str(), &failed);
    StoredItem item;
    if (failed) item.error = v ? take(v) : std::string("read failed");
    else if (v) item.text = take(v);
    return item;
}

bool BrowserStorageArea::setItem(std::string_view key, std::string_view value, std::string& error) {
    // Null means success here, the reverse of the getter. The temporary strings add the terminator
    // a string_view may lack and live until the call returns.
    char* failure = skyvane_local_storage_set(std::string(key).c_str(), std::string(value).c_str());
    if (!failure) return true;
    error = take(failure);
    return false;
}

} // namespace eng
