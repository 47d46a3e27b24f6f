#pragma once
// Input replayed from a script, for headless runs, tests and `--input FILE`.
//
// One event a line, by frame number (the first frame is 1):
//   FRAME key-down KEY        FRAME touch-down X Y
//   FRAME key-up KEY          FRAME touch-move X Y
//   FRAME focus-lost          FRAME touch-up
//   FRAME focus-gained        FRAME tap NAME
// tap NAME is a finger on the button NAME (its handler, "Class.Method", or "Class.Method:N" for
// the N-th of several) as the last drawn frame shows it: down at the centre of its rectangle in
// FRAME, up kTapFrames later, through the same path as any touch. The locator (set by whoever
// knows the screen) finds the point; a button not shown is logged and that tap skipped.
// focus-lost and focus-gained stand for the player leaving the game and coming back (a hidden
// tab, a minimised or unfocused window, an app sent to the background) and go the same way.
// One finger (id 0); touch-up ends it where it last was. Blank lines and text from '#' on are
// ignored; a bad line is logged once with its line number (cut to 200 characters) and skipped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace eng {

class Input;

class ScriptedInput {
public:
    enum class Kind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, FocusLost, FocusGained, Tap };
    struct Event {
        std::uint64_t frame = 1;
        Kind kind = Kind::KeyDown;
        Key key = Key::Space;
        Vec2 position{0.0f, 0.0f};
        std::string name; // the button of a tap
    };
    // Frames a tap's finger stays down.
    static constexpr std::uint64_t kTapFrames = 2;
    // Where the button `name` is on screen now, or null with the reason in `why`.
    using Locator = std::function<std::optional<Vec2>(std::string_view name, std::string* why)>;

    // `source` names the text in log lines (a file name).
    static ScriptedInput parse(std::string_view text, std::string_view source = "input script");
    // An unreadable file (missing, a folder, not a regular file, larger than kMaxScriptBytes, a
    // read error) gives an empty script with ok() false: logged, or, when `error` is given,
    // described there instead.
    static constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;
    static ScriptedInput fromFile(const std::string& path, std::string* error = nullptr);

    // Programmatic scripts, in any order; events of one frame keep the order they were added.
    ScriptedInput& keyDown(std::uint64_t frame, Key key);
    ScriptedInput& keyUp(std::uint64_t frame, Key key);
    ScriptedInput& touchDown(std::uint64_t frame, Vec2 position);
    ScriptedInput& touchMove(std::uint64_t frame, Vec2 position);
    ScriptedInput& touchUp(std::uint64_t frame);
    ScriptedInput& focusLost(std::uint64_t frame);
    ScriptedInput& focusGained(std::uint64_t frame);
    ScriptedInput& tap(std::uint64_t frame, std::string_view name);
    void setLocator(Locator locator) { locator_ = std::move(locator); }
    // Taps whose button was not there when they fell due.
    int missedTaps() const { return missedTaps_; }

    // Events sorted by frame.
    const std::vector<Event>& events() const;
    bool ok() const { return ok_; }
    int badLines() const { return badLines_; }
    // Frame of the last event; 0 for an empty script.
    std::uint64_t lastFrame() const;

    // Queues on `input` the events of `frame`. Frames are expected in increasing order; events
    // of frames already passed when first reached are logged and dropped, never replayed late.
    void queueFrame(Input& input, std::uint64_t frame);

private:
    ScriptedInput& add(std::uint64_t frame, Kind kind, Key key, Vec2 position, std::string_view name = {});
    void tapFinger(Input& input, const Event& e);
    void sortIfNeeded() const;

    mutable std::vector<Event> events_;
    mutable bool sorted_ = true;
    std::size_t cursor_ = 0;         // first event not yet played or dropped
    std::uint64_t playedFrame_ = 0;  // last frame queued
    Vec2 fingerPosition_{0.0f, 0.0f};
    Locator locator_;
    std::uint64_t tapUpFrame_ = 0; // a tap's lift still to come; 0: none
    int missedTaps_ = 0;
    bool ok_ = true;
    int badLines_ = 0;
};

} // namespace eng
