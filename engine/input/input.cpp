/*
 * Turns queued key and touch events into one steady state per frame: keys held, pressed and
 * released, and the touches in progress. Queue calls only store events; update ages the last
 * frame's state, then applies the queue in order. An event that would hide an earlier change of
 * the same key or finger is carried to the next frame, so a quick tap is still seen as a start and
 * an end. The claim and swallow calls edit the state that update has built, so they belong after
 * it in a frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {
// Enough for a busy frame; more only grows the buffers once.
constexpr std::size_t kEventReserve = 64;
constexpr std::size_t kTouchReserve = 10;

bool isEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
std::size_t index(Key key) { return static_cast<std::size_t>(key); }
} // namespace

InputPath defaultInputPath() {
#if defined(__ANDROID__) || defined(SKYVANE_TOUCH_DEFAULT)
    return InputPath::Touch;
#else
    return InputPath::Keyboard;
#endif
}

Input::Input() {
    touches_.reserve(kTouchReserve);
    queue_.reserve(kEventReserve);
    carried_.reserve(kEventReserve);
    blockedFingers_.reserve(kTouchReserve);
    text_.reserve(32);
    pendingText_.reserve(32);
}

const Touch* Input::findTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

int Input::unclaimedTouchCount() const {
    return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.claimed; }));
}

const Touch* Input::firstUnclaimedTouch() const {
    for (const Touch& t : touches_) {
        if (!t.claimed) return &t;
    }
    return nullptr;
}

void Input::claimTouch(int fingerId) {
    if (Touch* t = findTouchMutable(fingerId)) t->claimed = true;
}

Touch* Input::findTouchMutable(int fingerId) {
    // The cast is sound because the touch belongs to this object, which is not const here.
    return const_cast<Touch*>(static_cast<const Input*>(this)->findTouch(fingerId));
}

// A blocked finger's events wait for the next frame; update empties this list each time. A
// swallowed finger's events are discarded instead, until it lifts.
bool Input::fingerBlocked(int fingerId) const {
    return std::find(blockedFingers_.begin(), blockedFingers_.end(), fingerId) != blockedFingers_.end();
}

bool Input::fingerSwallowed(int fingerId) const {
    return std::find(swallowedFingers_.begin(), swallowedFingers_.end(), fingerId) != swallowedFingers_.end();
}

bool Input::anyPress() const {
    if (std::find(pressed_.begin(), pressed_.end(), true) != pressed_.end()) return true;
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

void Input::swallowFrame() {
    for (const Touch& t : touches_) {
        // Without this memory the finger's next move would look like a new touch, as applyTouch
        // begins one for any finger it does not know. A touch that has already ended needs none.
        if (!isEnd(t.phase) && !fingerSwallowed(t.fingerId)) swallowedFingers_.push_back(t.fingerId);
    }
    touches_.clear();
    // Held keys stay held and their releases still show; only this frame's presses vanish.
    pressed_.fill(false);
}

void Input::swallowKey(Key key) {
    if (static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCount)
        pressed_[static_cast<std::size_t>(key)] = false;
}

void Input::queueKey(Key key, bool down) {
    // applyKey indexes its arrays with the key unchecked, so a bad value has to stop here.
    if (static_cast<int>(key) < 0 || static_cast<int>(key) >= kKeyCount) {
        logError("Input: key value " + std::to_string(static_cast<int>(key)) + " out of range");
        return;
    }
    Event e;
    e.isKey = true;
    e.key = key;
    e.down = down;
    queue_.push_back(e);
}

void Input::queueTouch(int fingerId, Vec2 position, TouchPhase phase) {
    if (phase == TouchPhase::Stationary) return;  // not an event
    Event e;
    e.isKey = false;
    e.fingerId = fingerId;
    e.position = position;
    e.phase = phase;
    queue_.push_back(e);
}

// Queues the releases and cancels in place of clearing the state, so the next updates show them as
// ordinary ends.
void Input::releaseAll() {
    for (int i = 0; i < kKeyCount; ++i) {
        if (held_[static_cast<std::size_t>(i)]) queueKey(static_cast<Key>(i), false);
    }
    for (const Touch& t : touches_) {
        if (!isEnd(t.phase)) queueTouch(t.fingerId, t.position, TouchPhase::Canceled);
    }
    // A swallowed touch whose lift never comes must not hold its finger's next touch back.
    swallowedFingers_.clear();
}

void Input::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logWarning("Input: ignoring screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

void Input::restoreState(const State& s) {
    held_ = s.held;
    pressed_ = s.pressed;
    released_ = s.released;
    touches_ = s.touches;
    // Events queued before the restore must not be applied on top of the restored state.
    queue_.clear();
    carried_.clear();
}

void Input::setScript(ScriptedInput script) { script_ = std::move(script); }

// Returns false when the event must wait. Down, up, down queued in one frame therefore show as a
// press, a release and a press over three frames. A repeated down for a held key is consumed
// without effect and does not count as a change.
bool Input::applyKey(const Event& e) {
    const std::size_t k = index(e.key);
    if (changed_[k]) return false;  // one change per key per frame, so each is seen
    if (e.down && !held_[k]) {
        held_[k] = true;
        pressed_[k] = true;
        changed_[k] = true;
    } else if (!e.down && held_[k]) {
        held_[k] = false;
        released_[k] = true;
        changed_[k] = true;
    }
    return true;
}

// False means the event is carried over; true means it is finished with, even if it was ignored.
// With start, end and start of one finger queued together, frame 1 shows Began, frame 2 the end,
// and frame 3 the new Began.
bool Input::applyTouch(const Event& e) {
    if (fingerBlocked(e.fingerId)) return false;
    if (fingerSwallowed(e.fingerId)) {
        // The lift itself is discarded too; the finger's next event then begins a fresh touch.
        if (isEnd(e.phase)) std::erase(swallowedFingers_, e.fingerId);
        return true;
    }
    Touch* t = findTouchMutable(e.fingerId);
    if (isEnd(e.phase)) {
        // The end of a touch that is not tracked has nothing to close.
        if (!t) return true;
        // A touch keeps its Began frame; the end shows in the next one.
        if (t->phase == TouchPhase::Began) {
            blockedFingers_.push_back(e.fingerId);
            return false;
        }
        t->position = e.position;
        t->phase = e.phase;
        // A new touch of the same finger must wait until this one is gone.
        blockedFingers_.push_back(e.fingerId);
        return true;
    }
    // Began or Moved.
    if (!t) {
        touches_.push_back(Touch{e.fingerId, e.position, TouchPhase::Began});
        return true;
    }
    if (t->position != e.position) {
        t->position = e.position;
        // A touch that moves in its first frame takes the new position but stays Began, so its
        // start is not lost.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    }
    return true;
}

void Input::update(std::uint64_t frame) {
    // Touches that ended last frame are gone; the rest stay still unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return isEnd(t.phase); });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    pressed_.fill(false);
    released_.fill(false);
    changed_.fill(false);
    blockedFingers_.clear();
    // Text gathered since the last update becomes this frame's text, and the swap lets both
    // buffers keep their room.
    text_.swap(pendingText_);
    pendingText_.clear();
    wheel_ = pendingWheel_;
    pendingWheel_ = 0.0f;

    // Script events go after anything carried from last frame, which happened earlier.
    if (script_) script_->queueFrame(*this, frame);
    // Runs after the script's turn and before any event is applied, with the carried events at the
    // front of the queue.
    if (relay_) relay_->relay(frame, queue_);
    focusLost_ = std::exchange(pendingFocusLost_, false);
    focusGained_ = std::exchange(pendingFocusGained_, false);

    for (const Event& e : queue_) {
        const bool applied = e.isKey ? applyKey(e) : applyTouch(e);
        if (!applied) {
            carried_.push_back(e);
            // Later events of a blocked finger wait too, to keep their order.
            if (!e.isKey && !fingerBlocked(e.fingerId)) blockedFingers_.push_back(e.fingerId);
        }
    }
    // After the clear and the swap, queue_ starts with the carried events, ahead of whatever
    // arrives next, and carried_ is empty for the next update.
    queue_.clear();
    std::swap(queue_, carried_);
}

void Input::frameBegin(Engine& engine) { update(engine.time().frameCount); }

} // namespace eng
