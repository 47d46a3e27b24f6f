// Node has no localStorage; the browser build's tests get one in memory, shaped like the page's.
if (typeof globalThis.localStorage === 'undefined') {
  const items = new Map();
  globalThis.localStorage = {
    getItem: (k) => (items.has(String(k)) ? items.get(String(k)) : null),
    setItem: (k, v) => { items.set(String(k), String(v)); },
    removeItem: (k) => { items.delete(String(k)); },
    clear: () => items.clear(),
    key: (i) => Array.from(items.keys())[i] ?? null,
    get length() { return items.size; },
  };
}
