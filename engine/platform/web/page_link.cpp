#include "engine/platform/web/page_link.h"

#include <cstdlib>

#include <emscripten.h>

namespace eng::web {

namespace {
// clang-format off
EM_JS(char*, readFragment, (const char* name, int maxChars, int* tooLong), {
    const key = '#' + UTF8ToString(name) + '=';
    const hash = (typeof location !== 'undefined' && location.hash) || '';
    if (!hash.startsWith(key)) return 0;
    const value = hash.slice(key.length);
    if (value.length > maxChars) { HEAP32[tooLong >> 2] = 1; return 0; }
    return stringToNewUTF8(value);
});

EM_JS(void, dropFragment, (), {
    if (typeof history !== 'undefined' && typeof location !== 'undefined' && location.hash) {
        history.replaceState(null, '', location.pathname + location.search);
    }
});

EM_JS(int, shareLink, (const char* name, const char* value, const char* title), {
    if (typeof location === 'undefined') return 0;
    const link = location.origin + location.pathname + location.search + '#' + UTF8ToString(name) + '=' +
                 UTF8ToString(value);
    history.replaceState(null, '', link);
    Module.sharedLink = link;
    const data = { title: UTF8ToString(title), url: link };
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
        navigator.share(data).catch(() => {});
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(link).catch(() => {});
        return 2;
    }
    return 0;
});

EM_JS(void, notice, (const char* text), {
    if (typeof document === 'undefined') return;
    let box = document.getElementById('notice');
    if (!box) {
        box = document.createElement('div');
        box.id = 'notice';
        box.setAttribute('role', 'status');
        box.style.cssText = 'position:fixed;left:50%;top:12%;transform:translateX(-50%);max-width:86vw;' +
            'padding:12px 18px;border-radius:10px;background:rgba(10,12,24,0.88);color:#fff;' +
            'font:16px sans-serif;text-align:center;z-index:10;pointer-events:none';
        document.body.appendChild(box);
    }
    box.textContent = UTF8ToString(text);
    box.hidden = false;
    clearTimeout(box.hideTimer);
    box.hideTimer = setTimeout(() => { box.hidden = true; }, 6000);
});
// clang-format on
} // namespace

std::string fragmentValue(std::string_view name, std::size_t maxChars, bool& tooLong) {
    int longFlag = 0;
    const std::string n(name);
    char* value = readFragment(n.c_str(), static_cast<int>(maxChars), &longFlag);
    tooLong = longFlag != 0;
    if (!value) return {};
    std::string out(value);
    std::free(value);
    return out;
}

void clearFragment() { dropFragment(); }

LinkShare shareFragmentLink(std::string_view name, std::string_view value, std::string_view title) {
    const std::string n(name), v(value), t(title);
    switch (shareLink(n.c_str(), v.c_str(), t.c_str())) {
    case 1: return LinkShare::Sheet;
    case 2: return LinkShare::Copied;
    default: return LinkShare::Failed;
    }
}

void showNotice(std::string_view text) {
    const std::string t(text);
    notice(t.c_str());
}

} // namespace eng::web
