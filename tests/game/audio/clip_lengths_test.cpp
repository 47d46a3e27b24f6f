// A headless start makes the game's clips with their lengths only: every clip must last exactly
// as long as its synthesised form, or a headless run would time its sounds differently.
#include <gtest/gtest.h>

#include <future>

#include "content/content.h"
#include "content/library.h"
#include "engine/audio/synth.h"

namespace {

namespace Content = Quarnel::Skyvane::Content;

std::vector<eng::ClipPtr> everyClip(const Content::Sounds& s) {
    std::vector<eng::ClipPtr> all = s.gallery();
    all.insert(all.end(), {s.engineHum, s.trainRumble, s.gateSlide, s.pickupChime});
    return all;
}

TEST(ClipLengths, MeasuredClipsLastAsLongAsTheSynthesisedOnesAndCarryNoSamples) {
    const std::vector<eng::ClipPtr> full = everyClip(Content::buildSounds());
    std::vector<eng::ClipPtr> measured;
    {
        const eng::synth::MeasureOnly outer;
        const eng::synth::MeasureOnly inner; // nested scopes: the outer one still holds after this
        measured = everyClip(Content::buildSounds());
    }
    ASSERT_EQ(full.size(), measured.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        ASSERT_TRUE(full[i] && measured[i]);
        SCOPED_TRACE(full[i]->name);
        EXPECT_EQ(measured[i]->name, full[i]->name);
        EXPECT_EQ(measured[i]->frames(), full[i]->samples.size());
        EXPECT_EQ(measured[i]->sampleRate, full[i]->sampleRate);
        EXPECT_TRUE(measured[i]->playable());
        EXPECT_FALSE(measured[i]->hasSamples());
        EXPECT_TRUE(full[i]->hasSamples());
    }
    // Out of the scope, and on another thread inside one, clips have their samples.
    EXPECT_TRUE(Content::buildSounds().button->hasSamples());
    const eng::synth::MeasureOnly here;
    EXPECT_TRUE(std::async(std::launch::async, [] { return Content::buildSounds().click->hasSamples(); }).get());
}

} // namespace
