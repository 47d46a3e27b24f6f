/*
 * Reads timed input events from text and plays them into an Input. parse() turns good lines into
 * add() calls, as the builder methods do, and add() only appends: sorting waits until someone
 * needs the order. queueFrame(), called with rising frame numbers, moves a cursor through the
 * sorted events and queues those of the current frame. A tap takes two steps, its down when due
 * and its lift in a later call, with tapUpFrame_ holding the debt in between.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "engine/input/input.h"

namespace eng {

namespace {
constexpr int kFinger = 0;

// A bad line is shown at most this long, control bytes as '?': a script is outside input and
// may hold anything, terminal escapes included.
constexpr std::size_t kShownChars = 200;
// The cast to unsigned matters: where char is signed, bytes from 0x80 up would be negative, pass
// the < 0x20 test and turn UTF-8 text into '?'.
std::string clip(std::string_view text) {
    std::string out(text.substr(0, kShownChars));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    if (text.size() > kShownChars) out += "...";
    return out;
}

// Splits a line into at most `N` whitespace-separated tokens; returns how many there were.
template <std::size_t N>
std::size_t tokenize(std::string_view line, std::string_view (&out)[N]) {
    // Counts on past N although only the first N tokens are stored, so the caller can tell a line
    // with too many tokens from a full one.
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (count < N) out[count] = line.substr(start, i - start);
        ++count;
    }
    return count;
}

// The whole token must be digits that fit 64 bits: "12a", "-3" and an overflowing number all fail,
// the first because parsing stops before the end.
bool parseFrame(std::string_view s, std::uint64_t& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

bool parseCoord(std::string_view s, float& out) { return eng::parseFloat(s, out); }

// A word a script may use, the event it makes and the exact number of arguments parse() demands
// for it.
struct Verb {
    std::string_view name;
    ScriptedInput::Kind kind;
    std::size_t args;  // tokens after the verb
};
constexpr Verb kVerbs[] = {
    {"key-down", ScriptedInput::Kind::KeyDown, 1},         {"key-up", ScriptedInput::Kind::KeyUp, 1},
    {"touch-down", ScriptedInput::Kind::TouchDown, 2},     {"touch-move", ScriptedInput::Kind::TouchMove, 2},
    {"touch-up", ScriptedInput::Kind::TouchUp, 0},         {"focus-lost", ScriptedInput::Kind::FocusLost, 0},
    {"focus-gained", ScriptedInput::Kind::FocusGained, 0}, {"tap", ScriptedInput::Kind::Tap, 1},
};
} // namespace

ScriptedInput ScriptedInput::parse(std::string_view text, std::string_view source) {
    ScriptedInput script;
    int lineNumber = 0;
    // Captures lineNumber by reference, so it reports the line being read. The reason is clipped
    // too, because it may quote a token from the script.
    auto bad = [&](std::string_view why, std::string_view line) {
        logError(std::string(source) + ":" + std::to_string(lineNumber) + ": " + clip(why) + ": '" + clip(line) +
                 "' (skipped)");
        ++script.badLines_;
    };

    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNumber;

        // The tokenizer splits at spaces and tabs only, so the '\r' of a Windows line ending would
        // stick to the last token and spoil it.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view line = raw.substr(0, raw.find('#'));
        // The longest valid line has four tokens, as in "12 touch-down 40 60"; any surplus shows
        // in n and fails the argument count below.
        std::string_view tok[5];
        const std::size_t n = tokenize(line, tok);
        if (n == 0) continue;

        std::uint64_t frame = 0;
        if (!parseFrame(tok[0], frame)) {
            bad("expected a frame number first", raw);
            continue;
        }
        if (frame == 0) {
            bad("frames start at 1", raw);
            continue;
        }
        if (n < 2) {
            bad("missing event", raw);
            continue;
        }
        const Verb* verb = nullptr;
        for (const Verb& v : kVerbs) {
            if (tok[1] == v.name) verb = &v;
        }
        if (!verb) {
            bad("unknown event '" + std::string(tok[1]) + "'", raw);
            continue;
        }
        // n includes the frame and the verb: "12 touch-down 40 60" gives 4 - 2 = 2. The n < 2
        // check above keeps this unsigned subtraction from wrapping.
        if (n - 2 != verb->args) {
            bad(std::string(verb->name) + " takes " + std::to_string(verb->args) + " argument(s)", raw);
            continue;
        }

        Key key = Key::Space;
        Vec2 pos{0.0f, 0.0f};
        if (verb->kind == Kind::KeyDown || verb->kind == Kind::KeyUp) {
            const auto k = keyFromName(tok[2]);
            if (!k) {
                bad("unknown key '" + std::string(tok[2]) + "'", raw);
                continue;
            }
            key = *k;
        } else if (verb->kind == Kind::Tap) {
            // The button name is not checked here; it is looked up when the tap falls due, as
            // buttons come and go with the screen.
            script.add(frame, verb->kind, key, pos, tok[2]);
            continue;
        } else if (verb->args == 2) {
            // Picked by argument count, not by kind: a new verb with two arguments would have them
            // read as coordinates too.
            if (!parseCoord(tok[2], pos.x) || !parseCoord(tok[3], pos.y)) {
                bad("expected two numbers X Y", raw);
                continue;
            }
        }
        script.add(frame, verb->kind, key, pos);
    }
    return script;
}

// ok() tells only whether the file could be read. Bad lines leave it true and are counted in
// badLines(); `error` is written on failure alone.
ScriptedInput ScriptedInput::fromFile(const std::string& path, std::string* error) {
    auto unreadable = [&](const std::string& why) {
        if (error) *error = why;
        else logError("input script: cannot read '" + path + "': " + why);
        ScriptedInput empty;
        empty.ok_ = false;
        return empty;
    };
    std::string why;
    const std::optional<std::string> text = readFile(path, kMaxScriptBytes, &why);
    if (!text) return unreadable(why);
    return parse(*text, path);
}

ScriptedInput& ScriptedInput::add(std::uint64_t frame, Kind kind, Key key, Vec2 position, std::string_view name) {
    // An equal frame keeps the list sorted; adding frame 3 after frame 5 clears the flag until the
    // next sort.
    if (!events_.empty() && frame < events_.back().frame) sorted_ = false;
    events_.push_back(Event{frame, kind, key, position, std::string(name)});
    return *this;
}

ScriptedInput& ScriptedInput::keyDown(std::uint64_t frame, Key key) { return add(frame, Kind::KeyDown, key, {}); }
ScriptedInput& ScriptedInput::keyUp(std::uint64_t frame, Key key) { return add(frame, Kind::KeyUp, key, {}); }
// Key::Space just fills the slot here and below: queueFrame reads the key of key events alone.
ScriptedInput& ScriptedInput::touchDown(std::uint64_t frame, Vec2 p) { return add(frame, Kind::TouchDown, Key::Space, p); }
ScriptedInput& ScriptedInput::touchMove(std::uint64_t frame, Vec2 p) { return add(frame, Kind::TouchMove, Key::Space, p); }
ScriptedInput& ScriptedInput::touchUp(std::uint64_t frame) { return add(frame, Kind::TouchUp, Key::Space, {}); }
ScriptedInput& ScriptedInput::focusLost(std::uint64_t frame) { return add(frame, Kind::FocusLost, Key::Space, {}); }
ScriptedInput& ScriptedInput::focusGained(std::uint64_t frame) { return add(frame, Kind::FocusGained, Key::Space, {}); }
ScriptedInput& ScriptedInput::tap(std::uint64_t frame, std::string_view name) {
    return add(frame, Kind::Tap, Key::Space, {}, name);
}

// On failure nothing is queued and an earlier tap's pending lift stays as it was.
void ScriptedInput::tapFinger(Input& input, const Event& e) {
    std::string why = "nothing tells where buttons are";
    const std::optional<Vec2> at = locator_ ? locator_(e.name, &why) : std::nullopt;
    if (!at) {
        ++missedTaps_;
        logError("input script: frame " + std::to_string(e.frame) + ": tap " + clip(e.name) + ": " + clip(why) +
                 " (skipped)");
        return;
    }
    // The script has one finger, so an earlier tap still down must end first, at its old position,
    // before fingerPosition_ is overwritten. With taps at 10 and 11, frame 11 queues Ended then
    // Began, and the lift moves from 12 to 13.
    if (tapUpFrame_ != 0) input.queueTouch(kFinger, fingerPosition_, TouchPhase::Ended);
    fingerPosition_ = *at;
    input.queueTouch(kFinger, *at, TouchPhase::Began);
    tapUpFrame_ = e.frame + kTapFrames;
}

void ScriptedInput::sortIfNeeded() const {
    if (sorted_) return;
    // Must be stable: a touch-down and touch-up in one frame would otherwise be free to swap.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    sorted_ = true;
}

const std::vector<ScriptedInput::Event>& ScriptedInput::events() const {
    sortIfNeeded();
    return events_;
}

// Counts events, not a tap's lift: a script ending with a tap at 10 returns 10, yet the finger
// goes up in frame 12.
std::uint64_t ScriptedInput::lastFrame() const {
    sortIfNeeded();
    return events_.empty() ? 0 : events_.back().frame;
}

void ScriptedInput::queueFrame(Input& input, std::uint64_t frame) {
    if (!sorted_) {
        sortIfNeeded();
        // Events added since play began may sit anywhere: resume after the last frame played.
        cursor_ = static_cast<std::size_t>(
            std::upper_bound(events_.begin(), events_.end(), playedFrame_,
                             [](std::uint64_t f, const Event& e) { return f < e.frame; }) -
            events_.begin());
    }
    std::size_t dropped = 0;
    // Leaves the cursor at the first event of this frame or later, which the == test in the play
    // loop relies on.
    while (cursor_ < events_.size() && events_[cursor_].frame < frame) {
        ++dropped;
        ++cursor_;
    }
    if (dropped > 0) {
        logWarning("input script: " + std::to_string(dropped) + " event(s) before frame " + std::to_string(frame) +
                   " were never reached and are dropped");
    }
    // Runs before the frame's own events, so with taps at 10 and 12 the second finds no lift
    // pending and queues just its Began. The >= still lifts the finger if the exact frame was
    // skipped.
    if (tapUpFrame_ != 0 && frame >= tapUpFrame_) {
        tapUpFrame_ = 0;
        input.queueTouch(kFinger, fingerPosition_, TouchPhase::Ended);
    }
    for (; cursor_ < events_.size() && events_[cursor_].frame == frame; ++cursor_) {
        const Event& e = events_[cursor_];
        switch (e.kind) {
            case Kind::KeyDown: input.queueKey(e.key, true); break;
            case Kind::KeyUp: input.queueKey(e.key, false); break;
            case Kind::TouchDown:
                fingerPosition_ = e.position;
                input.queueTouch(kFinger, e.position, TouchPhase::Began);
                break;
            case Kind::TouchMove:
                fingerPosition_ = e.position;
                input.queueTouch(kFinger, e.position, TouchPhase::Moved);
                break;
            // A touch-up line carries no position, so the finger ends where the last down, move or
            // tap left it.
            case Kind::TouchUp: input.queueTouch(kFinger, fingerPosition_, TouchPhase::Ended); break;
            case Kind::FocusLost: input.queueFocus(false); break;
            case Kind::FocusGained: input.queueFocus(true); break;
            case Kind::Tap: tapFinger(input, e); break;
        }
    }
    playedFrame_ = frame;
}

} // namespace eng
