// Node has no localStorage; the browser build's tests get one in memory, shaped like the page's.
// globalThis.skyvaneStorageFaults makes it fail as a browser can: `disabled` (reaching
// localStorage throws, as in a private window), `read` or `write` (an error name that getItem
// or setItem throws, such as QuotaExceededError; reads of the page's probe key still work, as
// when only the save's item fails).
if (typeof globalThis.localStorage === 'undefined') {
  const items = new Map();
  const faults = { disabled: false, read: null, write: null };
  const fail = (name) => { const e = new Error(`${name} (simulated)`); e.name = name; throw e; };
  const area = {
    getItem: (k) => { if (faults.read && k !== 'skyvane:probe') fail(faults.read); return items.has(String(k)) ? items.get(String(k)) : null; },
    setItem: (k, v) => { if (faults.write) fail(faults.write); items.set(String(k), String(v)); },
    removeItem: (k) => { items.delete(String(k)); },
    clear: () => items.clear(),
    key: (i) => Array.from(items.keys())[i] ?? null,
    get length() { return items.size; },
  };
  globalThis.skyvaneStorageFaults = faults;
  // What the faults cannot touch: the tests' own view of the items.
  globalThis.skyvaneStorageItems = items;
  Object.defineProperty(globalThis, 'localStorage', {
    configurable: true,
    get() { if (faults.disabled) fail('SecurityError'); return area; },
  });
}
