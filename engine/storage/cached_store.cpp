#include "engine/storage/cached_store.h"

namespace eng {

bool CachedStore::flush() {
    if (!cache_.hasChanges()) return true;
    if (!persist(cache_.changes(), cache_.values())) return false;
    cache_.clearChanges();
    return true;
}

} // namespace eng
