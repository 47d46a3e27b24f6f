/*
 * Turns the command-line arguments into an Options in one left-to-right pass, then checks the
 * options that depend on each other. An argument is split into a name and an optional inline
 * value, matched against a chain of names, and handed to a small helper that fetches, checks and
 * stores the value. The number and size parsers write their target only on success, so a rejected
 * value leaves the earlier one in place. The first failure ends parsing with a message; options
 * stored before it stay stored.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/parse_number.h"

namespace skyvane {

namespace {

// The whole text must be one number that fits T and is at least min. from_chars takes no leading
// space or plus sign, reports empty and overflowing text through ec, and stops at the first
// character it cannot use, so '12x' leaves p short of end and is refused.
template <class T>
bool parseInteger(const std::string& text, T& out, T min) {
    T v{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc{} || p != end || v < min) return false;
    out = v;
    return true;
}

// "WxH", each side 1 to 16384 pixels.
bool parseSize(const std::string& text, int& w, int& h) {
    // Splits at the first lower-case x: '1280x720' gives 1280 and 720, while '1x2x3' leaves '2x3'
    // for the height, which parseInteger refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    if (!parseInteger<int>(text.substr(0, x), a, 1) || !parseInteger<int>(text.substr(x + 1), b, 1)) return false;
    if (a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

// A render scale: a decimal number from 0.1 to 1.
bool parseScale(const std::string& text, float& out) {
    float v = 0.0f;
    // The range test is negated as a whole so that a NaN, which fails both comparisons, is refused
    // too.
    if (!eng::parseFloat(text, v) || !(v >= 0.1f && v <= 1.0f)) return false;
    out = v;
    return true;
}

} // namespace

const char* usage() {
    return "Usage: skyvane [options]\n"
           "  --scene NAME           scene to start in (default Splash)\n"
           "  --headless             no window and no sound device; fixed 1/60 s frames\n"
           "  --frames N             stop after N frames and exit 0\n"
           "  --seed S               seed the random generator (default: from the clock)\n"
           "  --invulnerable         the run's life never falls\n"
           "  --touch                read touches rather than the keyboard\n"
           "  --data-dir DIR         folder of the saved progress (progress.db); headless without it\n"
           "                         keeps progress in memory only\n"
           "  --log FILE             also write the log to FILE\n"
           "  --input FILE           replay input from FILE (lines: FRAME key-down KEY, FRAME touch-down X Y, ...)\n"
           "  --screenshot FILE      write a PNG of one frame\n"
           "  --screenshot-frame N   the frame to capture (default: the last of --frames, else 1)\n"
           "  --print-store          print every key=value of the store in --data-dir, sorted, and exit\n"
           "  --list-screens         print every screen's row (name, layer, modality, where the layout\n"
           "                         check shows it), one JSON object a line, and exit\n"
           "  --size WxH             window (or headless screen) size in pixels (default 1280x720)\n"
           "  --max-fps N            window frames a second at most where vsync does not hold them\n"
           "                         (default: the display's refresh rate; 0: no cap)\n"
           "  --render-scale S       draw the 3D view at S (0.1 to 1) of the screen's resolution, scaled up;\n"
           "                         screens stay sharp (default: a pixel cap, then as the frame time allows)\n"
           "  --verbose              print info lines on standard error too (warnings and errors always)\n"
           "  --trace FILE           write one JSON object per frame (run state, bike, camera rig, screens,\n"
           "                         buttons, texts, sounds, music, language, banked gold)\n"
           "  --screen A[,B...]      from the second frame, show these screens of the scene alone (by name,\n"
           "                         e.g. WinUI,NoNetworkUI): a layout check's way to each screen\n"
           "  --language CODE        start in this language (EN, FA), kept as the player's choice\n"
           "  --record FILE          write the recording of the run played to FILE\n"
           "  --replay FILE          play the recorded run in FILE (its scene, not --scene) and exit\n"
           "  --allocations-after N  count heap allocations in every frame after frame N and print the\n"
           "                         total at exit (a warmed-up run should make none)\n"
           "  --help                 this text\n"
           "Environment: SKYVANE_NETWORK=wifi|carrier|none sets the reported network state.\n";
}

// The caller passes an empty error: it is not cleared here, and the range checks below fill it
// only while it is empty. An option may be repeated, and the last one wins.
ParseResult parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    bool frameGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Only names starting with two dashes are split, and at the first '=', so '--log=a=b'
        // gives the name --log and the value a=b.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // Moving i here makes the loop skip the argument used as the value. That argument is taken
        // as it is, even when it starts with dashes: '--log --touch' sets the log file to --touch.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        // An inline value is refused even when empty, so '--headless=false' is an error rather
        // than switching headless on.
        auto flag = [&](bool& target) -> bool {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        auto text = [&](std::string& target) -> bool {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "option " + name + " needs a non-empty value";
                return false;
            }
            target = value;
            return true;
        };
        // Help wins over whatever comes after it, but a bad option before it has already returned
        // Error.
        if (name == "--help" || name == "-h") return ParseResult::Help;
        bool ok = true;
        if (name == "--scene") ok = text(o.scene);
        else if (name == "--headless") ok = flag(o.headless);
        else if (name == "--invulnerable") ok = flag(o.invulnerable);
        else if (name == "--touch") ok = flag(o.touch);
        else if (name == "--print-store") ok = flag(o.printStore);
        else if (name == "--list-screens") ok = flag(o.listScreens);
        else if (name == "--verbose") ok = flag(o.verbose);
        else if (name == "--size") {
            ok = takeValue() && parseSize(value, o.width, o.height);
            // A missing value already has takeValue's message; this one is for a value that is
            // there but does not parse.
            if (!ok && error.empty()) error = "--size needs WIDTHxHEIGHT in pixels (1 to 16384), not '" + value + "'";
        }
        else if (name == "--data-dir") ok = text(o.dataDir);
        else if (name == "--log") ok = text(o.logFile);
        else if (name == "--input") ok = text(o.inputFile);
        else if (name == "--screenshot") ok = text(o.screenshotFile);
        else if (name == "--trace") ok = text(o.traceFile);
        else if (name == "--language") ok = text(o.language);
        else if (name == "--screen") {
            std::string list;
            ok = text(list);
            // A second --screen replaces the first one's names instead of adding to them.
            o.screens.clear();
            for (std::size_t at = 0; ok && at <= list.size();) {
                // min turns 'no comma found' into the end of the list, so the last name is cut
                // like the others and at then passes the end. 'A,,B' gives A, skips the empty
                // piece between the commas, and gives B.
                const std::size_t comma = std::min(list.find(',', at), list.size());
                if (comma > at) o.screens.push_back(list.substr(at, comma - at));
                at = comma + 1;
            }
            if (ok && o.screens.empty()) {
                ok = false;
                error = "--screen needs screen names, not '" + list + "'";
            }
        } else if (name == "--record") ok = text(o.recordFile);
        else if (name == "--replay") ok = text(o.replayFile);
        else if (name == "--frames") {
            // The minimum of 0 keeps -1, the mark for no limit, from being typed in.
            ok = takeValue() && parseInteger<std::int64_t>(value, o.frames, 0);
            if (!ok && error.empty()) error = "--frames needs a whole number >= 0, not '" + value + "'";
        } else if (name == "--screenshot-frame") {
            ok = takeValue() && parseInteger<std::int64_t>(value, o.screenshotFrame, 1);
            if (!ok && error.empty()) error = "--screenshot-frame needs a frame number >= 1, not '" + value + "'";
            frameGiven = ok;
        } else if (name == "--allocations-after") {
            ok = takeValue() && parseInteger<std::int64_t>(value, o.allocationsAfter, 0);
            if (!ok && error.empty()) error = "--allocations-after needs a frame number >= 0, not '" + value + "'";
        } else if (name == "--render-scale") {
            ok = takeValue() && parseScale(value, o.renderScale);
            if (!ok && error.empty()) error = "--render-scale needs a number from 0.1 to 1, not '" + value + "'";
        } else if (name == "--max-fps") {
            ok = takeValue() && parseInteger<int>(value, o.maxFps, 0);
            if (!ok && error.empty()) error = "--max-fps needs a whole number >= 0, not '" + value + "'";
        } else if (name == "--seed") {
            // The smallest int as the minimum lets negative seeds through; only text that is not
            // an int is refused.
            ok = takeValue() && parseInteger<int>(value, o.seed, std::numeric_limits<int>::min());
            if (!ok && error.empty()) error = "--seed needs a whole number, not '" + value + "'";
            // Seed 0 is a valid choice, so a separate flag tells it from no seed.
            o.hasSeed = ok;
        } else {
            error = "unknown option '" + args[i] + "'";
            ok = false;
        }
        if (!ok) return ParseResult::Error;
    }
    // Checked after the loop so that --screenshot may come before or after --screenshot-frame.
    if (frameGiven && o.screenshotFile.empty()) {
        error = "--screenshot-frame needs --screenshot FILE";
        return ParseResult::Error;
    }
    // Without a given frame, --frames 300 captures frame 300; no --frames, or --frames 0, gives
    // frame 1.
    if (!o.screenshotFile.empty() && o.screenshotFrame < 0) o.screenshotFrame = o.frames > 0 ? o.frames : 1;
    // This has to follow the default above: --screenshot with --frames 0 gets frame 1 and is
    // refused here. Without a screenshot the frame stays -1, which is below every limit.
    if (o.frames >= 0 && o.screenshotFrame > o.frames) {
        error = "--screenshot-frame " + std::to_string(o.screenshotFrame) + " is after the last frame (--frames " +
                std::to_string(o.frames) + ")";
        return ParseResult::Error;
    }
    return ParseResult::Run;
}

} // namespace skyvane
