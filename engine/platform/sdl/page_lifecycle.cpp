/*
 * Flushes the store from a callback that SDL runs as each event is raised, registered for as long
 * as the object lives.
 */
#include "engine/platform/sdl/page_lifecycle.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/storage/storage_module.h"

namespace eng {

PageLifecycle::PageLifecycle(Storage& storage) : storage_(storage) { SDL_AddEventWatch(&PageLifecycle::watch, this); }

// SDL finds the watch by callback and pointer together, so both must match the registration.
PageLifecycle::~PageLifecycle() { SDL_DelEventWatch(&PageLifecycle::watch, this); }

int PageLifecycle::watch(void* self, SDL_Event* e) {
    const bool leaving = e->type == SDL_APP_TERMINATING || e->type == SDL_APP_WILLENTERBACKGROUND ||
                         (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN);
    if (leaving) {
        auto* page = static_cast<PageLifecycle*>(self);
        ++page->flushes_;
        if (page->storage_.store().flush()) logInfo("page hidden or closing: progress saved");
        else logError("page hidden or closing: the saved progress could not be written");
    }
    // SDL ignores what a watch returns; the event is queued either way.
    return 1;
}

} // namespace eng
