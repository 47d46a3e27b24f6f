/*
 * Turns a Recording into compact bytes and back, and such bytes into link-friendly text and back.
 * encode writes the fields through Writer into one buffer, compresses it and puts the magic and
 * format byte in front. decode undoes this through Reader and must ask for the same fields in the
 * same order, since nothing in the stream names them. Reader remembers a failure and yields zeros
 * from then on, so decode can test for it late.
 */
#include "game/replay/recording.h"

#include <cmath>
#include <cstring>

#include "engine/core/deflate.h"

namespace Quarnel::Skyvane::Replay {

namespace {

// std::bit_cast is missing from the browser build's standard library.
template <class To, class From>
To bitsOf(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    // Copying the bytes avoids the undefined behaviour of reading a float through an integer
    // pointer.
    std::memcpy(&to, &from, sizeof to);
    return to;
}

constexpr std::string_view kMagic = "SKVR";
// 2: the keys pressed and released in the run's first frame, and each touch's claim.
constexpr char kFormat = 2;

// Folds the sign into the lowest bit so that small negatives stay short as varints: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t unzigzag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

class Writer {
public:
    // Seven bits a byte, lowest first, with the high bit meaning that more follow: 300 becomes
    // 0xAC 0x02.
    void u(std::uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<char>((v & 0x7f) | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<char>(v));
    }
    void s(std::int64_t v) { u(zigzag(v)); }
    // Lowest byte first whatever the machine's own order, so a replay reads alike everywhere.
    void fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    void f32(float v) { fixed(bitsOf<std::uint32_t>(v), 4); }
    void f64(double v) { fixed(bitsOf<std::uint64_t>(v), 8); }
    // The length goes first. Reader::text takes back only printable ASCII up to the caller's
    // limit, which isn't checked here.
    void text(std::string_view t) {
        u(t.size());
        out.append(t);
    }
    std::string out;
};

// Every read checks what is left; a failed read leaves `ok` false and the rest reads as zero.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool ok = true;
    bool atEnd() const { return pos_ == in_.size(); }

    std::uint64_t u() {
        std::uint64_t v = 0;
        // Ten groups of seven bits cover 64; a tenth byte that still announces another is a
        // failure.
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= in_.size()) return fail();
            const auto b = static_cast<unsigned char>(in_[pos_++]);
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return fail();
    }
    std::int64_t s() { return unzigzag(u()); }
    // An unsigned value no greater than `max`.
    std::uint64_t upTo(std::uint64_t max) {
        const std::uint64_t v = u();
        return v <= max ? v : fail();
    }
    std::int64_t within(std::int64_t lo, std::int64_t hi) {
        const std::int64_t v = s();
        if (v < lo || v > hi) return static_cast<std::int64_t>(fail());
        return v;
    }
    std::uint64_t fixed(int bytes) {
        // pos_ never passes the end, so the subtraction can't wrap.
        if (in_.size() - pos_ < static_cast<std::size_t>(bytes)) return fail();
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in_[pos_++])) << (8 * i);
        return v;
    }
    float f32() { return bitsOf<float>(static_cast<std::uint32_t>(fixed(4))); }
    double f64() { return bitsOf<double>(fixed(8)); }
    // Printable ASCII only: it names things in log lines and on screen.
    std::string text(std::size_t max) {
        const std::size_t n = upTo(max);
        if (!ok || in_.size() - pos_ < n) return fail(), std::string();
        std::string t(in_.substr(pos_, n));
        pos_ += n;
        for (char c : t) {
            if (c < 0x20 || c > 0x7e) return fail(), std::string();
        }
        return t;
    }

private:
    // Jumping to the end makes later reads fail too. It also makes atEnd true, so atEnd proves
    // nothing unless ok is tested with it.
    std::uint64_t fail() {
        ok = false;
        pos_ = in_.size();
        return 0;
    }
    std::string_view in_;
    std::size_t pos_ = 0;
};

// Key events are 0 (up) and 1 (down); touch events 2 + the phase.
constexpr std::uint64_t kTouchBase = 2;
// Bounds the phases on reading, for events and for the starting touches; a phase numbered 5 or
// more would be written but refused by decode.
constexpr std::uint64_t kPhaseCount = 5;

void writeEvent(Writer& w, const eng::Input::Event& e) {
    if (e.isKey) {
        w.u(e.down ? 1 : 0);
        w.u(static_cast<std::uint64_t>(e.key));
        return;
    }
    w.u(kTouchBase + static_cast<std::uint64_t>(e.phase));
    w.s(e.fingerId);
    w.f32(e.position.x);
    w.f32(e.position.y);
}

bool readEvent(Reader& r, eng::Input::Event& e) {
    // One number tells both the sort of event and its detail: 1 is a key going down, 4 a touch of
    // phase 2.
    const std::uint64_t kind = r.upTo(kTouchBase + kPhaseCount - 1);
    if (kind < kTouchBase) {
        e.isKey = true;
        e.down = kind == 1;
        e.key = static_cast<eng::Key>(r.upTo(eng::kKeyCount - 1));
        return r.ok;
    }
    e.isKey = false;
    e.phase = static_cast<eng::TouchPhase>(kind - kTouchBase);
    e.fingerId = static_cast<int>(r.within(-(1 << 20), 1 << 20));
    e.position.x = r.f32();
    e.position.y = r.f32();
    // f32 accepts any bit pattern, so NaN and infinity have to be turned away here.
    return r.ok && std::isfinite(e.position.x) && std::isfinite(e.position.y);
}

// zlib's own check of what it inflates, which the coder does not test: it ends the stream.
std::uint32_t adler32(std::string_view data) {
    std::uint32_t a = 1, b = 0;
    for (char c : data) {
        // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half. The
        // single byte "a" gives 98 in both, 0x00620062.
        a = (a + static_cast<unsigned char>(c)) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

bool checksumMatches(std::string_view stream, std::string_view inflated) {
    if (stream.size() < 4) return false;
    std::uint32_t stored = 0;
    // zlib stores the checksum highest byte first, unlike the numbers Writer lays down.
    for (char c : stream.substr(stream.size() - 4)) stored = (stored << 8) | static_cast<unsigned char>(c);
    return stored == adler32(inflated);
}

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

} // namespace

std::uint32_t Recording::frameCount() const {
    std::uint64_t n = 0;
    for (const StepRun& s : steps) n += s.frames;
    return static_cast<std::uint32_t>(n);
}

double Recording::step(std::uint32_t frame) const {
    // Each run passed takes its length off the frame number. With runs of 3 and 2 frames, frame 4
    // becomes 1 in the second run, and frame 5 falls off the end.
    for (const StepRun& s : steps) {
        if (frame < s.frames) return s.dt;
        frame -= s.frames;
    }
    return 0.0;
}

void Recording::addStep(double dt) {
    // Bit for bit: two steps that only print alike are two runs.
    if (!steps.empty() && bitsOf<std::uint64_t>(steps.back().dt) == bitsOf<std::uint64_t>(dt)) {
        ++steps.back().frames;
    } else {
        steps.push_back(StepRun{dt, 1});
    }
}

// Any change to the fields or their order here needs the same change in decode, and a new kFormat
// so that stored replays are refused instead of misread.
std::string encode(const Recording& r) {
    Writer w;
    w.text(r.version);
    w.text(r.content);
    w.text(r.scene);
    w.u(static_cast<std::uint64_t>(r.bike));
    w.u((r.invulnerable ? 1u : 0u) | (r.touch ? 2u : 0u));
    w.u(static_cast<std::uint64_t>(r.screenWidth));
    w.u(static_cast<std::uint64_t>(r.screenHeight));
    w.f64(r.startTime);
    w.s(r.random.seed);
    w.fixed(r.random.x, 4);
    w.fixed(r.random.y, 4);
    w.fixed(r.random.z, 4);
    w.fixed(r.random.w, 4);
    // Each key set is a count followed by the numbers of its keys, so an empty set costs one byte.
    for (const eng::Input::KeyFlags* keys : {&r.heldKeys, &r.pressedKeys, &r.releasedKeys}) {
        std::uint64_t count = 0;
        for (int k = 0; k < eng::kKeyCount; ++k) count += (*keys)[static_cast<std::size_t>(k)] ? 1 : 0;
        w.u(count);
        for (int k = 0; k < eng::kKeyCount; ++k) {
            if ((*keys)[static_cast<std::size_t>(k)]) w.u(static_cast<std::uint64_t>(k));
        }
    }
    w.u(r.touches.size());
    for (const eng::Touch& t : r.touches) {
        w.s(t.fingerId);
        // The claim takes the low bit: phase 3, claimed, is written as 7.
        w.u(static_cast<std::uint64_t>(t.phase) * 2 + (t.claimed ? 1u : 0u));
        w.f32(t.position.x);
        w.f32(t.position.y);
    }
    w.u(static_cast<std::uint64_t>(r.score));
    w.u(static_cast<std::uint64_t>(r.gold));
    w.u(r.steps.size());
    std::int64_t lastTicks = 0;
    for (const StepRun& s : r.steps) {
        // A step of whole ticks (a real clock's) as the change from the last such step; any
        // other (a fixed 1/60 s) as it stands.
        const double ticks = s.dt * kStepTicks;
        // kStepTicks is a power of two, so the product is exact and a whole number here really
        // means whole ticks. A held step of 0 takes the other branch and leaves lastTicks alone.
        if (ticks == std::floor(ticks) && ticks > 0.0 && ticks <= kStepTicks) {
            // The low bit tells decode which form follows. Steps of 68 and then 69 ticks are
            // written as the changes 68 and 1.
            w.u(std::uint64_t{s.frames} * 2 + 1);
            w.s(static_cast<std::int64_t>(ticks) - lastTicks);
            lastTicks = static_cast<std::int64_t>(ticks);
        } else {
            w.u(std::uint64_t{s.frames} * 2);
            w.f64(s.dt);
        }
    }
    w.u(r.events.size());
    std::uint32_t frame = 0;
    for (const FrameEvent& e : r.events) {
        // Relies on the events being in frame order, as the unsigned difference would wrap
        // otherwise. Frames 10, 10, 14 are written as 10, 0, 4.
        w.u(e.frame - frame);
        frame = e.frame;
        writeEvent(w, e.event);
    }
    w.u(r.path.size());
    PathSample last;
    for (const PathSample& p : r.path) {
        // The subtraction is done in int, so even the widest change between two 16-bit values,
        // 65535, is kept; decode allows the same range.
        w.s(p.x - last.x);
        w.s(p.y - last.y);
        w.s(p.roll - last.roll);
        last = p;
    }
    std::string out(kMagic);
    out.push_back(kFormat);
    out += eng::deflateBytes(w.out);
    return out;
}

std::optional<Recording> decode(std::string_view bytes, std::string* error) {
    std::optional<Recording> none;
    if (bytes.size() > kMaxStoredBytes) return fail(error, "the replay is too large"), none;
    // Input that is only the magic is refused too, so the format byte read next exists.
    if (bytes.substr(0, kMagic.size()) != kMagic || bytes.size() <= kMagic.size()) {
        return fail(error, "this is no replay"), none;
    }
    if (bytes[kMagic.size()] != kFormat) return fail(error, "the replay is of another format"), none;
    const std::string_view stream = bytes.substr(kMagic.size() + 1);
    const std::optional<std::string> raw = eng::inflateBytes(stream, kMaxRawBytes);
    if (!raw || !checksumMatches(stream, *raw)) return fail(error, "the replay is damaged or cut short"), none;

    Reader in(*raw);
    Recording r;
    r.version = in.text(kMaxText);
    r.content = in.text(kMaxText);
    r.scene = in.text(kMaxText);
    r.bike = static_cast<int>(in.upTo(255));
    const std::uint64_t flags = in.upTo(3);
    r.invulnerable = flags & 1u;
    r.touch = flags & 2u;
    r.screenWidth = static_cast<int>(in.upTo(16384));
    r.screenHeight = static_cast<int>(in.upTo(16384));
    r.startTime = in.f64();
    r.random.seed = static_cast<int>(in.within(INT32_MIN, INT32_MAX));
    r.random.x = static_cast<std::uint32_t>(in.fixed(4));
    r.random.y = static_cast<std::uint32_t>(in.fixed(4));
    r.random.z = static_cast<std::uint32_t>(in.fixed(4));
    r.random.w = static_cast<std::uint32_t>(in.fixed(4));
    for (eng::Input::KeyFlags* keys : {&r.heldKeys, &r.pressedKeys, &r.releasedKeys}) {
        const std::uint64_t count = in.upTo(eng::kKeyCount);
        // A failed read yields key 0 and sets it, but the whole recording is then dropped by the
        // ok test near the end.
        for (std::uint64_t i = 0; i < count && in.ok; ++i) (*keys)[in.upTo(eng::kKeyCount - 1)] = true;
    }
    const std::uint64_t touches = in.upTo(kMaxTouches);
    for (std::uint64_t i = 0; i < touches && in.ok; ++i) {
        eng::Touch t;
        t.fingerId = static_cast<int>(in.within(-(1 << 20), 1 << 20));
        const std::uint64_t phase = in.upTo(kPhaseCount * 2 - 1);
        t.phase = static_cast<eng::TouchPhase>(phase / 2);
        t.claimed = phase % 2 == 1;
        t.position.x = in.f32();
        t.position.y = in.f32();
        if (!std::isfinite(t.position.x) || !std::isfinite(t.position.y))
            return fail(error, "the replay is damaged"), none;
        r.touches.push_back(t);
    }
    r.score = static_cast<int>(in.upTo(INT32_MAX));
    r.gold = static_cast<int>(in.upTo(INT32_MAX));
    const std::uint64_t runs = in.upTo(kMaxFrames);
    std::uint64_t frames = 0;
    std::int64_t lastTicks = 0;
    for (std::uint64_t i = 0; i < runs && in.ok; ++i) {
        StepRun s;
        const std::uint64_t head = in.upTo(std::uint64_t{kMaxFrames} * 2 + 1);
        s.frames = static_cast<std::uint32_t>(head / 2);
        if (head & 1) {
            // The sum can't run away: a total outside 0 to 4096 ticks gives a step outside 0 to 1
            // second, which ends decoding in this same pass.
            lastTicks += in.within(-kStepTicks, kStepTicks);
            s.dt = static_cast<double>(lastTicks) / kStepTicks;
        } else {
            s.dt = in.f64();
        }
        // Tested on each pass, so it can't overflow. The negated range test below also catches a
        // NaN step, and a failed read shows up as a run of 0 frames.
        frames += s.frames;
        // A step is what a clock gives, at most a second; 0 where the run's time was held.
        if (s.frames == 0 || !(s.dt >= 0.0 && s.dt <= 1.0) || frames > kMaxFrames) {
            return fail(error, "the replay is damaged"), none;
        }
        r.steps.push_back(s);
    }
    const std::uint64_t events = in.upTo(kMaxEvents);
    std::uint64_t frame = 0;
    for (std::uint64_t i = 0; i < events && in.ok; ++i) {
        FrameEvent e;
        frame += in.upTo(kMaxFrames);
        // An event has to fall within the frames the step runs add up to, which is why the steps
        // are read first.
        if (frame >= frames || !readEvent(in, e.event)) return fail(error, "the replay is damaged"), none;
        e.frame = static_cast<std::uint32_t>(frame);
        r.events.push_back(e);
    }
    // One sample per started group of kPathEvery frames: 10 frames allow 4, taken at frames 0, 3,
    // 6 and 9.
    const std::uint64_t samples = in.upTo((frames + kPathEvery - 1) / kPathEvery);
    PathSample p;
    for (std::uint64_t i = 0; i < samples && in.ok; ++i) {
        p.x = static_cast<std::int16_t>(p.x + in.within(-65535, 65535));
        p.y = static_cast<std::int16_t>(p.y + in.within(-65535, 65535));
        p.roll = static_cast<std::int16_t>(p.roll + in.within(-65535, 65535));
        r.path.push_back(p);
    }
    // Bytes left over mean the fields did not line up with what was written.
    if (!in.ok || !in.atEnd()) return fail(error, "the replay is damaged or cut short"), none;
    // Playback takes the first step run and divides by the recorded screen size, so neither may be
    // empty or zero. The negated test also refuses a NaN start time.
    if (frames == 0 || r.scene.empty() || r.screenWidth == 0 || r.screenHeight == 0 ||
        !(r.startTime >= 0.0 && r.startTime < 1e9)) {
        return fail(error, "the replay is damaged"), none;
    }
    return r;
}

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

std::string toText(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : bytes) {
        // Bits already used are never cleared; they drop off the top of acc, and the mask below
        // picks the six wanted.
        acc = (acc << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(acc >> bits) & 63]);
        }
    }
    // The last 2 or 4 bits are filled up with zeros on the right: the single byte 0xFF becomes
    // "_w".
    if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
    return out;
}

std::optional<std::string> fromText(std::string_view text) {
    // The length is bounded before any memory is reserved for the result.
    if (text.size() > kMaxStoredBytes / 3 * 4 + 4) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t v = kAlphabet.find(c);
        // Characters outside the alphabet, "=" padding and spaces included, refuse the whole text.
        if (v == std::string_view::npos) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    // Left-over bits are padding: fewer than a byte, and zero.
    if (bits >= 6 || (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    // "_w" leaves four zero bits and gives back 0xFF, while a lone character leaves six and is
    // refused.
    return out;
}

} // namespace Quarnel::Skyvane::Replay
