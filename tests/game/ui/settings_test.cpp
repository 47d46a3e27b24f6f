// The player's settings: what an absent or damaged key reads as, and the settings screen
// pressed as a player would, each change reaching the sound, the vibration and the motion.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/haptics/haptics.h"
#include "engine/haptics/null/null_backend.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/render.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/storage_module.h"
#include "game/audio/music_player.h"
#include "game/data/player_settings.h"
#include "game/ui/main_menu_ui.h"
#include "game/ui/settings_ui.h"
#include "game/ui/ui_animation_loop.h"
#include "game/ui/ui_control.h"
#include "ui_fixture.h"

using namespace Quarnel::Skyvane::UI;
using Quarnel::Skyvane::DataAssets::PlayerSettings;

namespace {

// An engine whose store and system preference are set before the content reads them.
std::unique_ptr<eng::Engine> startWith(const std::map<std::string, int>& stored, bool systemAsks) {
    // The order matters: the store goes into the options before the engine is made, the system
    // preference is set on the finished engine, and registering the content comes last because
    // that is when the settings are read.
    eng::HeadlessOptions options;
    auto store = std::make_unique<eng::MemoryStore>();
    for (const auto& [key, value] : stored) store->setInt(key, value);
    options.store = std::move(store);
    auto engine = eng::makeHeadlessEngine(std::move(options));
    eng::headlessPlatform(*engine).reducedMotionSetting = systemAsks;
    registerContent(*engine);
    return engine;
}

// One start of the game: what the store and the system say, then the settings expected from them.
// `errors` is the number of error lines logged while reading, and `what` becomes the test's name.
struct StoredCase {
    const char* what;
    std::map<std::string, int> stored;
    bool systemAsks;
    int music, effects;
    bool vibration, reducedMotion;
    std::size_t errors;
};

// Holds no engine of its own, because each case needs one built from its stored values; the test
// makes it through startWith.
class StoredSettings : public ::testing::TestWithParam<StoredCase> {};

} // namespace

TEST_P(StoredSettings, ReadAsTheGamePlayedBeforeWhenAbsentAndNearestWhenDamaged) {
    const StoredCase& c = GetParam();
    eng::logSetEcho(false);
    // Capturing has to begin before startWith, as the errors for damaged keys are logged while the
    // content registers.
    eng::LogCapture log;
    const auto engine = startWith(c.stored, c.systemAsks);
    const PlayerSettings& s = *PlayerSettings::of(*engine);
    EXPECT_EQ(s.MusicVolume, c.music);
    EXPECT_EQ(s.EffectsVolume, c.effects);
    EXPECT_EQ(s.Vibration, c.vibration);
    EXPECT_EQ(s.ReducedMotion, c.reducedMotion);
    EXPECT_EQ(ui_test::errorCount(log), c.errors) << ui_test::errorsOf(log);
    // Applied at once: the buses, the vibration switch, the particles drawn.
    const auto& audio = engine->module<eng::Audio>();
    // Settings are whole percentages and buses take a fraction: a stored 30 is expected as 0.3 on
    // the bus.
    EXPECT_FLOAT_EQ(audio.busVolume(eng::AudioBus::Music), static_cast<float>(c.music) / 100.0f);
    EXPECT_FLOAT_EQ(audio.busVolume(eng::AudioBus::Effects), static_cast<float>(c.effects) / 100.0f);
    EXPECT_EQ(engine->module<eng::Haptics>().enabled(), c.vibration);
    EXPECT_FLOAT_EQ(engine->module<eng::Render>().particleShare(),
                    c.reducedMotion ? PlayerSettings::kReducedParticles : 1.0f);
    eng::logSetEcho(true);
}

// Absent keys read as full volume and vibration on, with motion following the system until a
// stored value, even 0, overrides it. Damaged volumes go to the nearest step of ten within 0 to
// 100 and log one error each: 37 reads as 40 and -20 as 0, two errors; 1000 reads as 100, one
// error.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredSettings,
    ::testing::Values(StoredCase{"older save", {{"Gold", 40}, {"MuteMusic", 1}}, false, 100, 100, true, false, 0},
                      StoredCase{"system asks", {}, true, 100, 100, true, true, 0},
                      StoredCase{"chosen over the system", {{"ReducedMotion", 0}}, true, 100, 100, true, false, 0},
                      StoredCase{"all set",
                                 {{"MusicVolume", 30}, {"EffectsVolume", 0}, {"Vibration", 0}, {"ReducedMotion", 1}},
                                 false,
                                 30,
                                 0,
                                 false,
                                 true,
                                 0},
                      StoredCase{
                          "damaged", {{"MusicVolume", 37}, {"EffectsVolume", -20}}, false, 40, 0, true, false, 2},
                      StoredCase{"too loud", {{"MusicVolume", 1000}}, false, 100, 100, true, false, 1}),
    [](const auto& info) {
        // Test names may not contain spaces, so "all set" becomes "all_set"; two cases must not
        // end up with the same name.
        std::string name = info.param.what;
        for (char& ch : name) ch = ch == ' ' ? '_' : ch;
        return name;
    });

namespace {

// The base fixture is constructed first, so `log` begins after the content is registered and its
// counts cover what the test itself does.
struct SettingsScreen : ui_test::ContentFixture {
    eng::LogCapture log;
    UIControl& registry() const { return *UIControl::Current(); }
    // Takes the registry field as a pointer to member and asks for activity in the hierarchy, so a
    // screen under a hidden parent counts as not shown.
    bool shown(eng::Ref<eng::GameObject> UIControl::*field) const { return (registry().*field)->activeInHierarchy(); }
    PlayerSettings& settings() const { return *PlayerSettings::of(*engine); }
    // The cast to a reference throws if the engine's store is of another type, so a test can't go
    // on with a wrong one.
    eng::MemoryStore& store() const { return dynamic_cast<eng::MemoryStore&>(engine->module<eng::Storage>().store()); }
    // A failed ASSERT here leaves this helper, not the test that called it; the failure is
    // recorded and the test's next line still runs.
    void tapOrFail(const std::string& handler) { ASSERT_TRUE(ui_test::tapButton(*engine, handler)) << handler; }
    void openSettings() {
        load("MainMenu");
        for (int i = 0; i < 10; ++i) engine->frame(); // the music starts 0.1 s in
        tapOrFail("MainMenuUI.BtnOpenSettings");
    }
    // The volume the music's voice sounds at now.
    float musicVoiceVolume() const {
        for (const auto& v : sound().voices()) {
            if (v.kind != eng::VoiceKind::Clip || !MusicPlayer::Current) continue;
            // Finds the music among the clip voices by its source, which carries the name of the
            // player's object; string_view makes this a comparison of characters.
            if (std::string_view(v.source) == MusicPlayer::Current->gameObject().name()) return v.settings.volume;
        }
        // No such voice gives -1, distinct from a voice playing at 0; the caller's check for a
        // volume above 0 rejects both.
        return -1.0f;
    }
};

} // namespace

TEST_F(SettingsScreen, OneTapFromTheMainMenuAndBackByButtonOrKey) {
    openSettings();
    EXPECT_TRUE(shown(&UIControl::m_SettingsUI));
    EXPECT_FALSE(shown(&UIControl::m_MainMenuUI));
    tapOrFail("SettingsUI.BtnBack");
    EXPECT_FALSE(shown(&UIControl::m_SettingsUI));
    EXPECT_TRUE(shown(&UIControl::m_MainMenuUI));
    tapOrFail("MainMenuUI.BtnOpenSettings");
    // Key down and key up get a frame each, as queued input is taken in by a frame; the release
    // leaves no key held afterwards.
    engine->module<eng::Input>().queueKey(eng::Key::Escape, true);
    engine->frame();
    engine->module<eng::Input>().queueKey(eng::Key::Escape, false);
    engine->frame();
    EXPECT_TRUE(shown(&UIControl::m_MainMenuUI));
    EXPECT_FALSE(shown(&UIControl::m_SettingsUI));
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}

// The music's voice follows its volume at once; the click after an effects change sounds at the
// new volume; the mute still silences everything over both.
TEST_F(SettingsScreen, VolumesReachTheSoundingSourcesUnderTheMute) {
    openSettings();
    // The voice's volume need not be 1 at full setting, so later values are compared as shares of
    // this one.
    const float full = musicVoiceVolume();
    ASSERT_GT(full, 0.0f);
    tapOrFail("SettingsUI.BtnMusicDown");
    tapOrFail("SettingsUI.BtnMusicDown");
    // Each tap takes off 10, so two bring 100 to 80 and the voice to 0.8 of its first volume.
    EXPECT_NEAR(musicVoiceVolume(), 0.8f * full, 1e-5f);
    EXPECT_EQ(store().getInt("MusicVolume", -1), 80);

    // Read before the effects volume is touched, and copied as a number because later taps add new
    // "Button1" events.
    const float clickAtFull = sound().last(eng::AudioEvent::Kind::OneShot, "Button1")->volume;
    // Ten taps already reach 0 from 100; the other two show that it stays there instead of going
    // negative.
    for (int i = 0; i < 12; ++i) tapOrFail("SettingsUI.BtnEffectsDown"); // stops at 0
    EXPECT_EQ(settings().EffectsVolume, 0);
    EXPECT_FLOAT_EQ(sound().last(eng::AudioEvent::Kind::OneShot, "Button1")->volume, 0.0f);
    tapOrFail("SettingsUI.BtnEffectsUp");
    // One step up from 0 is 10, a tenth of the full click. It holds only if the new volume is
    // applied before the click is played.
    EXPECT_NEAR(sound().last(eng::AudioEvent::Kind::OneShot, "Button1")->volume, 0.1f * clickAtFull, 1e-5f);
    EXPECT_EQ(store().getInt("EffectsVolume", -1), 10);

    data().MuteMusic = true;
    // Setting the flag alone is not relied on: HandleMute carries it to the listener, which scales
    // the whole mix and leaves both volume settings as they were.
    MusicPlayer::Current->HandleMute();
    EXPECT_FLOAT_EQ(engine->module<eng::Audio>().listenerVolume(), 0.0f);
    EXPECT_EQ(settings().MusicVolume, 80); // the mute is its own switch
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}

TEST_F(SettingsScreen, VibrationOffDropsPulsesAndOnGivesOneToFeel) {
    openSettings();
    eng::NullHapticsBackend& felt = eng::headlessHaptics(*engine);
    tapOrFail("SettingsUI.BtnVibration");
    EXPECT_FALSE(settings().Vibration);
    EXPECT_EQ(store().getInt("Vibration", -1), 0);
    // Sent straight to the module, past the settings screen, to show that the switch is enforced
    // there and nothing reaches the backend.
    engine->module<eng::Haptics>().pulse(1.0f, 100);
    EXPECT_TRUE(felt.pulses().empty());
    tapOrFail("SettingsUI.BtnVibration");
    EXPECT_TRUE(settings().Vibration);
    EXPECT_EQ(store().getInt("Vibration", -1), 1);
    // Exactly one: the pulse given on switching back on. The one requested while off was dropped,
    // not held back for later.
    EXPECT_EQ(felt.pulses().size(), 1u);
}

// Reduced motion: the particles drawn fall to a third, and the UI's idle pulses rest at their size.
TEST_F(SettingsScreen, ReducedMotionStillsTheIdlePulsesAndThinsTheParticles) {
    openSettings();
    tapOrFail("SettingsUI.BtnReducedMotion");
    EXPECT_TRUE(settings().ReducedMotion);
    EXPECT_EQ(store().getInt("ReducedMotion", -1), 1);
    EXPECT_FLOAT_EQ(engine->module<eng::Render>().particleShare(), PlayerSettings::kReducedParticles);
    // The pulsing elements checked below are on the main menu, which has to be showing again for
    // them to be active.
    tapOrFail("SettingsUI.BtnBack");
    // Gives a pulse that was still running time to move the scale away from its resting size.
    for (int i = 0; i < 120; ++i) engine->frame();
    std::size_t loops = 0;
    for (const auto& o : engine->objects()) {
        const auto* loop = o->getComponent<UIAnimationLoop>();
        // Elements on hidden screens are passed over, so the count stands for loops that had the
        // chance to run.
        if (!loop || !o->activeInHierarchy()) continue;
        ++loops;
        EXPECT_EQ(o->transform().localScale(), loop->InitScale) << o->name();
    }
    // Without this the test would pass on a menu with no active loop at all, having compared
    // nothing.
    EXPECT_GT(loops, 0u); // PLAY breathes when motion is full
}
