#pragma once
// The browser's WriterLock (browser build only): the Web Locks API where the browser has it,
// otherwise a lease item in localStorage that its holder renews every second.
#include <string>

#include "engine/storage/writer_lock.h"

namespace eng {

class BrowserTabLock final : public WriterLock {
public:
    // Asks at once for the save `name`; the answer, and word that another tab wrote the save or
    // that this one came back into view, arrive between frames.
    explicit BrowserTabLock(const std::string& name);
    ~BrowserTabLock() override;
    BrowserTabLock(const BrowserTabLock&) = delete;
    BrowserTabLock& operator=(const BrowserTabLock&) = delete;

    State state() const override { return state_; }

    // From the page's glue: `event` 0 is a new state (1 held, 2 held elsewhere), 1 a save that
    // may have changed.
    void fromPage(int event, int state);

private:
    State state_ = State::Asking;
};

} // namespace eng
