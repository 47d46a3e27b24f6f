#pragma once
// Which of several pages sharing one save may write it (a browser's tabs and windows of one
// profile): one writer at a time, or each saves its whole state over the other's progress.
#include <functional>

namespace eng {

class WriterLock {
public:
    enum class State {
        Asking,        // not known yet: nothing is written until it is
        Held,          // this page writes the save
        HeldElsewhere, // another page does; this one waits its turn
    };
    enum class Event {
        StateChanged,
        SaveMayHaveChanged, // the page came back into view, or another page wrote the save
    };

    virtual ~WriterLock() = default;
    virtual State state() const = 0;
    // Told between frames, never from inside a call into the store.
    void setListener(std::function<void(Event)> listener) { listener_ = std::move(listener); }

protected:
    void tell(Event event) {
        if (listener_) listener_(event);
    }

private:
    std::function<void(Event)> listener_;
};

} // namespace eng
