#pragma once
// In a browser tab the game gets no frame once the tab is hidden or the page is going away, so
// events queued for the next frame come too late: the store is flushed from SDL's event watch,
// the moment the event is raised.
#include "engine/core/module.h"

union SDL_Event;

namespace eng {

class Storage;

class PageLifecycle final : public Module {
public:
    // Add it after the Storage module, so it goes first at teardown.
    explicit PageLifecycle(Storage& storage);
    ~PageLifecycle() override;
    PageLifecycle(const PageLifecycle&) = delete;
    PageLifecycle& operator=(const PageLifecycle&) = delete;

    int flushes() const { return flushes_; }

private:
    static int watch(void* self, SDL_Event* e);

    Storage& storage_;
    int flushes_ = 0;
};

} // namespace eng
