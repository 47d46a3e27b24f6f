#include "engine/storage/web/tab_lock.h"

#include <emscripten.h>

// clang-format off
// One entry per lock in Module.skyvaneTabLocks, so the C++ side can let go of it. A browser
// without Web Locks (older Safari, some web views, node) shares a lease item instead: taken when
// absent or older than its 5 s, renewed each second, handed back when the page goes. A tab whose
// lease lapsed while its timers were held back finds so at its next renewal.
EM_JS(void, skyvane_tab_lock_start, (const char* nameText, void* self), {
    const name = UTF8ToString(nameText);
    const s = { stopped: false, undo: [] };
    (Module.skyvaneTabLocks = Module.skyvaneTabLocks || new Map()).set(self, s);
    const tell = (event, state) => { if (!s.stopped) _skyvane_tab_lock_event(self, event, state); };
    const win = typeof window !== "undefined" ? window : null;
    const doc = typeof document !== "undefined" ? document : null;
    const listen = (target, type, fn) => {
        if (!target || !target.addEventListener) return;
        target.addEventListener(type, fn);
        s.undo.push(() => target.removeEventListener(type, fn));
    };
    // Before anything is written from here, the save is read again anyway; these keep a waiting
    // tab's screens showing what the other tab saved.
    const looked = () => { if (!doc || doc.visibilityState !== "hidden") tell(1, 0); };
    listen(win, "focus", looked);
    listen(doc, "visibilitychange", looked);
    listen(win, "storage", (e) => { if (e.key === name || e.key === null) tell(1, 0); });

    const locks = typeof navigator !== "undefined" && navigator.locks && navigator.locks.request ? navigator.locks : null;
    if (locks) {
        const lockName = "skyvane-writer " + name;
        let abort = null;
        // Held for as long as the page lives: the browser lets go of it when the page goes.
        const hold = () => {
            if (s.stopped) return undefined;
            tell(0, 1);
            return new Promise((release) => { s.release = release; });
        };
        const letGo = () => {
            if (s.release) s.release();
            s.release = null;
            if (abort) abort.abort();
        };
        s.undo.push(letGo);
        const refused = (e) => {
            if (e && e.name === "AbortError") return;
            // No way to learn of other tabs here: write, as a lone tab would.
            console.warn("storage: the lock on the save cannot be had (" + (e && e.message ? e.message : e) + "); saving without it");
            tell(0, 1);
        };
        const ask = () => {
            abort = typeof AbortController === "function" ? new AbortController() : null;
            const signal = abort ? { signal: abort.signal } : {};
            try {
                locks.request(lockName, { ifAvailable: true }, (lock) => {
                    if (lock) return hold();
                    tell(0, 2);
                    locks.request(lockName, signal, hold).catch(refused);
                    return undefined;
                }).catch(refused);
            } catch (e) {
                refused(e);
            }
        };
        // A page kept for the back button holds nothing, so the other tabs do not wait on it;
        // back in view it asks again.
        listen(win, "pagehide", (e) => { if (e.persisted) letGo(); });
        listen(win, "pageshow", (e) => { if (e.persisted) ask(); });
        ask();
        return;
    }

    const leaseKey = name + ".writer";
    const me = Math.random().toString(36).slice(2) + "-" + Date.now().toString(36);
    let state = 0;
    const area = () => { try { return globalThis.localStorage || null; } catch (e) { return null; } };
    const lease = () => {
        try {
            // "WHO UNTIL"; no backslash may appear in this glue, which is kept as a C string.
            const parts = (area().getItem(leaseKey) || "").split(" ");
            return parts.length === 2 && parts[0] && Number(parts[1]) > 0 ? { who: parts[0], until: Number(parts[1]) } : null;
        } catch (e) {
            return null;
        }
    };
    const claim = () => {
        try { area().setItem(leaseKey, me + " " + (Date.now() + 5000)); return true; } catch (e) { return false; }
    };
    const step = () => {
        if (s.stopped) return;
        const l = lease();
        let next = 2;
        if (!l || l.who === me || l.until < Date.now()) {
            // A lease that cannot be written tells no other tab of this one: save as a lone tab.
            next = !claim() || (lease() || {}).who === me ? 1 : 2;
        }
        if (next !== state) tell(0, state = next);
    };
    const handBack = () => {
        if (state !== 1) return;
        try { if ((lease() || {}).who === me) area().removeItem(leaseKey); } catch (e) {}
        state = 0;
    };
    listen(win, "storage", (e) => { if (e.key === leaseKey || e.key === null) step(); });
    listen(win, "pagehide", handBack);
    listen(win, "pageshow", step);
    const timer = setInterval(step, 1000);
    if (timer && timer.unref) timer.unref();
    s.undo.push(() => { clearInterval(timer); handBack(); });
    step();
});

EM_JS(void, skyvane_tab_lock_stop, (void* self), {
    const locks = Module.skyvaneTabLocks;
    const s = locks && locks.get(self);
    if (!s) return;
    s.stopped = true;
    for (const undo of s.undo) undo();
    locks.delete(self);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void skyvane_tab_lock_event(eng::BrowserTabLock* lock, int event, int state) {
    lock->fromPage(event, state);
}

namespace eng {

BrowserTabLock::BrowserTabLock(const std::string& name) { skyvane_tab_lock_start(name.c_str(), this); }

BrowserTabLock::~BrowserTabLock() { skyvane_tab_lock_stop(this); }

void BrowserTabLock::fromPage(int event, int state) {
    if (event != 0) {
        tell(Event::SaveMayHaveChanged);
        return;
    }
    const State next = state == 1 ? State::Held : State::HeldElsewhere;
    if (next == state_) return;
    state_ = next;
    tell(Event::StateChanged);
}

} // namespace eng
