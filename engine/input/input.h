#pragma once
// Touches and keys as the game reads them, one consistent picture per frame.
//
// Platforms (and input scripts) queue raw events at any time; frameBegin applies them so that
// every change is seen for at least one whole frame:
//   - a key pressed this frame reads getKeyDown and getKey; released, getKeyUp. A key that
//     goes down and up between two frames is down for one frame and up the next.
//   - a touch is Began in its first frame, then Moved (its position changed this frame) or
//     Stationary, and Ended or Canceled in its last frame; it is gone the frame after.
//     A touch that begins and ends between two frames is Began one frame and Ended the next.
// Touch positions are window pixels, origin top-left.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/module.h"
#include "engine/input/key.h"
#include "engine/input/scripted_input.h"
#include "engine/input/touch.h"

namespace eng {

class InputRelay;

// Which controls the game reads: touches on a phone-like build, the keyboard elsewhere.
enum class InputPath { Touch, Keyboard };

// Touch on phone platforms (or a build defining SKYVANE_TOUCH_DEFAULT), Keyboard on the rest.
InputPath defaultInputPath();

class Input : public Module {
public:
    // A raw event as queued, before it is applied.
    struct Event {
        bool isKey = true;
        Key key = Key::Space;
        bool down = false;
        int fingerId = 0;
        Vec2 position{0.0f, 0.0f};
        TouchPhase phase = TouchPhase::Began;
        bool operator==(const Event&) const = default;
    };
    using KeyFlags = std::array<bool, kKeyCount>;
    // What the game reads of the input: held keys, this frame's key edges and touches.
    struct State {
        KeyFlags held{};
        KeyFlags pressed{};
        KeyFlags released{};
        std::vector<Touch> touches;
    };

    Input();

    // ---- What the game reads (stable for the whole frame) ----------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The i-th current touch, in the order they began; i must be < touchCount().
    const Touch& touch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
    std::span<const Touch> touches() const { return touches_; }
    const Touch* findTouch(int fingerId) const;
    // The touches no button claimed: the ones that steer.
    int unclaimedTouchCount() const;
    // The first unclaimed touch, or null.
    const Touch* firstUnclaimedTouch() const;

    bool getKey(Key key) const { return flag(held_, key); }
    bool getKeyDown(Key key) const { return flag(pressed_, key); }
    bool getKeyUp(Key key) const { return flag(released_, key); }

    // Text typed since the last frame, UTF-8 (for text fields such as the debug console's filter).
    std::string_view text() const { return text_; }
    // Mouse-wheel steps since the last frame, positive away from the player (scrolls up).
    float wheel() const { return wheel_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    InputPath path() const { return path_; }
    // A scripted focus change arrived this frame (queueFocus).
    bool focusLost() const { return focusLost_; }
    bool focusGained() const { return focusGained_; }
    // A touch began or a key went down this frame.
    bool anyPress() const;

    // ---- What platforms and scripts feed -----------------------------------------------------
    void queueKey(Key key, bool down);
    // Began, Moved, Ended or Canceled. A move of an unknown finger starts it (its down was
    // missed); an end of an unknown finger is ignored.
    void queueTouch(int fingerId, Vec2 position, TouchPhase phase);
    void queueText(std::string_view utf8) { pendingText_.append(utf8); }
    void queueWheel(float steps) { pendingWheel_ += steps; }
    // Lets go of every held key and cancels every touch (focus lost, app paused).
    void releaseAll();
    // This frame's touches and key presses reach no one (they answered a prompt): the touches
    // leave touches() and their later events are dropped until they are lifted; keys pressed
    // this frame read as not pressed (a held one still reads held).
    void swallowFrame();
    // This frame's press of `key` reaches no one (a full-screen overlay took it); held, it
    // still reads held.
    void swallowKey(Key key);
    // A focus change from a script, seen for one frame; real platforms act on theirs at once.
    void queueFocus(bool gained) { (gained ? pendingFocusGained_ : pendingFocusLost_) = true; }
    void setScreenSize(int width, int height);
    void setPath(InputPath path) { path_ = path; }
    // The UI marks a touch that began on a pressable button (for the rest of its life).
    void claimTouch(int fingerId);

    // A script whose events are queued at the start of the frames they name.
    void setScript(ScriptedInput script);
    void clearScript() { script_.reset(); }
    const ScriptedInput* script() const { return script_ ? &*script_ : nullptr; }

    // Sees (and may replace) every frame's events just before they are applied; null for none.
    // The relay outlives its setting or is unset first.
    void setRelay(InputRelay* relay) { relay_ = relay; }
    State state() const { return State{held_, pressed_, released_, touches_}; }
    // The input reads as `s` from now on, with nothing queued or carried: between frames, the
    // next frame starts from it as if it had been left so (its edges go as any frame's do);
    // after frameBegin, the rest of the frame reads it, edges included.
    void restoreState(const State& s);

    // Applies the script's events for `frame` and everything queued; frameBegin calls it
    // with the engine's frame number (the first frame is 1).
    void update(std::uint64_t frame);
    void frameBegin(Engine& engine) override;

private:
    static bool flag(const KeyFlags& flags, Key key) {
        const int i = static_cast<int>(key);
        return i >= 0 && i < kKeyCount && flags[static_cast<std::size_t>(i)];
    }
    // False when the event must wait for the next frame.
    bool applyKey(const Event& e);
    bool applyTouch(const Event& e);
    Touch* findTouchMutable(int fingerId);
    bool fingerBlocked(int fingerId) const;
    bool fingerSwallowed(int fingerId) const;

    std::vector<Touch> touches_;
    std::vector<Event> queue_;
    std::vector<Event> carried_;       // events that wait for the next frame
    std::vector<int> blockedFingers_;  // fingers whose last change this frame is already applied
    std::vector<int> swallowedFingers_; // touches taken by swallowFrame, until they are lifted
    bool focusLost_ = false;
    bool focusGained_ = false;
    bool pendingFocusLost_ = false;
    bool pendingFocusGained_ = false;
    KeyFlags held_{};
    KeyFlags pressed_{};
    KeyFlags released_{};
    KeyFlags changed_{};
    std::string text_;
    std::string pendingText_;
    float wheel_ = 0.0f;
    float pendingWheel_ = 0.0f;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    InputPath path_ = defaultInputPath();
    std::optional<ScriptedInput> script_;
    InputRelay* relay_ = nullptr;
};

class InputRelay {
public:
    virtual ~InputRelay() = default;
    // `events` are the frame's queued events in order (those carried from the last frame
    // first); what is left in it is what the frame applies.
    virtual void relay(std::uint64_t frame, std::vector<Input::Event>& events) = 0;
};

} // namespace eng
