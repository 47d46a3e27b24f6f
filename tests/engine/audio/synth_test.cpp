/*
 * Checks the synth functions on generated buffers by measuring pitch, level and length, since
 * comparing against stored audio would tie the tests to exact samples. Pitch comes from counting
 * upward zero crossings and level from the root mean square, each over a chosen part of a buffer.
 * Sample positions in the expectations follow from seconds times rate, so changing a rate or a
 * duration means working them out again. The last test feeds unusable input and expects empty or
 * unchanged buffers plus a log entry for each refused call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

using namespace eng;
using namespace eng::synth;

namespace {

// Upward zero crossings per second: the frequency of a plain periodic wave.
double crossingsPerSecond(const Samples& s, std::size_t from, std::size_t to, int rate) {
    // Needs from < to <= s.size(). One crossing weighs rate / (to - from): over 4000 samples at
    // 8000 Hz that is 2 Hz, so a tolerance of 4 Hz allows two miscounted crossings.
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return n * static_cast<double>(rate) / static_cast<double>(to - from);
}

// from must lie below s.size(); an empty range would divide by zero.
double rms(const Samples& s, std::size_t from = 0) {
    double sum = 0.0;
    for (std::size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(s.size() - from));
}

} // namespace

TEST(Synth, TonesHaveTheirLengthRatePitchAndUnitPeak) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        SCOPED_TRACE(static_cast<int>(w));
        const Samples s = tone(w, 220.0f, 0.5f, 8000);
        ASSERT_EQ(s.size(), 4000u);
        EXPECT_LE(peak(s), 1.0f);
        EXPECT_GT(peak(s), 0.95f);
        EXPECT_NEAR(crossingsPerSecond(s, 0, s.size(), 8000), 220.0, 4.0);
    }
    // 1.5 s at 22050 Hz is 33075 samples, and the clip's length comes back as samples over rate.
    ClipPtr c = makeClip("A", tone(Wave::Sine, 440.0f, 1.5f, 22050), 22050);
    EXPECT_EQ(c->name, "A");
    EXPECT_EQ(c->sampleRate, 22050);
    EXPECT_FLOAT_EQ(c->length(), 1.5f);
}

TEST(Synth, SweepMovesFromStartToEndFrequency) {
    const int rate = 16000;
    const Samples s = tone(Wave::Sine, 200.0f, 1000.0f, 2.0f, rate);
    // A tenth of 2 s is 0.2 s, in which the sweep climbs 80 Hz; the crossing count gives the mean
    // of that stretch, hence 240 and 960 rather than 200 and 1000.
    const std::size_t tenth = s.size() / 10;
    EXPECT_NEAR(crossingsPerSecond(s, 0, tenth, rate), 240.0, 25.0);               // first 0.2 s: ~200-280 Hz
    EXPECT_NEAR(crossingsPerSecond(s, s.size() - tenth, s.size(), rate), 960.0, 25.0); // last 0.2 s
    EXPECT_LE(peak(s), 1.0f);
}

TEST(Synth, NoiseIsBoundedRepeatableAndSeeded) {
    const Samples a = noise(0.5f, 7, 8000);
    ASSERT_EQ(a.size(), 4000u);
    EXPECT_LE(peak(a), 1.0f);
    EXPECT_NEAR(rms(a), 1.0 / std::sqrt(3.0), 0.03); // uniform in [-1, 1]
    EXPECT_EQ(a, noise(0.5f, 7, 8000));
    EXPECT_NE(a, noise(0.5f, 8, 8000));
    EXPECT_FALSE(noise(0.1f, 0, 8000) == Samples(800, 0.0f)); // seed 0 still makes noise
}

TEST(Synth, FiltersKeepTheirBandAndCutTheOther) {
    const int rate = 44100;
    const Samples low = tone(Wave::Sine, 50.0f, 1.0f, rate);
    const Samples high = tone(Wave::Sine, 8000.0f, 1.0f, rate);
    // The first 0.1 s is left out of the levels, so the filter's starting transient does not
    // count.
    const std::size_t settle = rate / 10;
    struct Case {
        const char* name;
        void (*filter)(Samples&, float, int);
        const Samples& kept;
        const Samples& cut;
    };
    // 630 Hz lies about 12.6 times above the low tone and below the high one, so both filters face
    // the same distance to the tone they must cut.
    for (const Case& c : {Case{"lowPass", lowPass, low, high}, Case{"highPass", highPass, high, low}}) {
        SCOPED_TRACE(c.name);
        // The filters work in place; copies keep the originals for the level ratios.
        Samples kept = c.kept, cut = c.cut;
        c.filter(kept, 630.0f, rate);
        c.filter(cut, 630.0f, rate);
        EXPECT_GT(rms(kept, settle), 0.9 * rms(c.kept, settle));
        EXPECT_LT(rms(cut, settle), 0.15 * rms(c.cut, settle));
    }
}

TEST(Synth, EnvelopeRisesHoldsAndReleasesToSilence) {
    const int rate = 1000;
    Samples s(1000, 1.0f); // 1 s of full level
    // Attack ends at sample 100, decay at 200, and the release runs from 800 to 1000. Sample 150
    // is halfway from 1 to 0.5, so 0.75; sample 900 is halfway from 0.5 to 0, so 0.25.
    applyEnvelope(s, Envelope{0.1f, 0.1f, 0.5f, 0.2f}, rate);
    EXPECT_FLOAT_EQ(s[0], 0.0f);
    EXPECT_NEAR(s[50], 0.5f, 0.01f);  // halfway up the attack
    EXPECT_NEAR(s[100], 1.0f, 0.01f); // top
    EXPECT_NEAR(s[150], 0.75f, 0.01f);
    EXPECT_NEAR(s[500], 0.5f, 0.01f); // sustain
    EXPECT_NEAR(s[900], 0.25f, 0.01f);
    EXPECT_LT(s[999], 0.01f);
    EXPECT_LE(peak(s), 1.0f);

    // Phases longer than the clip overlap and stay in range.
    Samples shortClip(100, -1.0f);
    applyEnvelope(shortClip, Envelope{1.0f, 1.0f, 0.3f, 1.0f}, rate);
    EXPECT_LE(peak(shortClip), 1.0f);
    EXPECT_FLOAT_EQ(shortClip[0], 0.0f);
}

TEST(Synth, MixingConcatenationAndNormalising) {
    const int rate = 100;
    Samples dst(50, 0.25f);
    mixInto(dst, Samples(100, 0.5f), 0.3f, 2.0f, rate); // starts at sample 30, runs past the end
    ASSERT_EQ(dst.size(), 130u);
    EXPECT_FLOAT_EQ(dst[29], 0.25f);
    // 0.25 already there plus 0.5 times the gain of 2; sample 129 lies past the old end and holds
    // the added 1.0 alone.
    EXPECT_FLOAT_EQ(dst[30], 1.25f);
    EXPECT_FLOAT_EQ(dst[129], 1.0f);

    normalize(dst, 0.8f);
    EXPECT_FLOAT_EQ(peak(dst), 0.8f);
    Samples quiet = silence(0.5f, rate);
    // A silent buffer has no peak to scale by and must stay at zero.
    normalize(quiet);
    EXPECT_EQ(peak(quiet), 0.0f);

    const Samples joined = concat({Samples(3, 1.0f), Samples(2, -1.0f), Samples{}});
    EXPECT_EQ(joined, (Samples{1.0f, 1.0f, 1.0f, -1.0f, -1.0f}));

    Samples wobble(1000, 1.0f);
    // 5 Hz at 1000 samples per second is a period of 200, so the trough is at sample 100, where a
    // depth of 0.6 leaves 0.4.
    tremolo(wobble, 5.0f, 0.6f, 1000);
    EXPECT_FLOAT_EQ(wobble[0], 1.0f);
    EXPECT_NEAR(wobble[100], 0.4f, 1e-4f); // trough after half a period
}

TEST(Synth, CrossfadedLoopHasNoSeam) {
    const int rate = 1000;
    Samples s(1000);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 1000.0f; // a ramp: a jump when looped
    // The 100 samples of overlap are folded into the rest, leaving 900. Spreading a jump of about
    // 0.9 over 100 samples gives steps near 0.01, under the limit of 0.02.
    crossfadeLoop(s, 0.1f, rate);
    ASSERT_EQ(s.size(), 900u);
    // Every step, the wrap from last to first included, stays small.
    float worst = std::fabs(s.front() - s.back());
    for (std::size_t i = 1; i < s.size(); ++i) worst = std::max(worst, std::fabs(s[i] - s[i - 1]));
    EXPECT_LT(worst, 0.02f);
}

TEST(Synth, NotesAndBadInput) {
    EXPECT_FLOAT_EQ(noteHz(69), 440.0f);
    EXPECT_FLOAT_EQ(noteHz(81), 880.0f);
    // Nine semitones below 440 Hz: 440 * 2^(-9/12).
    EXPECT_NEAR(noteHz(60), 261.63f, 0.01f);

    LogCapture log;
    EXPECT_TRUE(tone(Wave::Sine, 440.0f, 1.0f, 0).empty());
    EXPECT_TRUE(tone(Wave::Sine, std::nanf(""), 1.0f).empty());
    EXPECT_TRUE(noise(-1.0f).empty());
    Samples s(10, 1.0f);
    crossfadeLoop(s, 1.0f, 10); // longer than half the buffer
    EXPECT_EQ(s.size(), 10u);
    // One entry each for the zero rate, the NaN frequency, the negative length and the overlong
    // crossfade.
    EXPECT_EQ(log.count("synth::"), 4u);
    EXPECT_FALSE(makeClip("Empty", {})->playable());
}
