// The menu screens in the real menu scenes: the start screen, its question, the main menu and the
// level select, pressed as a player would and read back from the scene.
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/btn_level.h"
#include "game/ui/level_outcome.h"
#include "game/ui/level_results.h"
#include "game/ui/levels_ui.h"
#include "game/ui/main_menu_ui.h"
#include "game/ui/rate_question_ui.h"
#include "game/ui/start_ui.h"
#include "game/ui/ui_control.h"
#include "ui_fixture.h"

using namespace Quarnel::Skyvane::UI;

namespace {

// The tests load a scene by name, reach a screen through a pointer to one of UIControl's fields,
// and either call its handlers directly or queue keys and taps. Most effects are read only after a
// frame has run, because scene changes and start hooks need one. The log capture lives as long as
// the fixture, so an error count at the end of a test covers every scene that test loaded.
struct Menus : ui_test::ContentFixture {
    eng::LogCapture log;
    // Looked up afresh on each call, because loading a scene replaces the UIControl: a reference
    // kept across load() would point at the old one. A scene must be loaded first, as the pointer
    // is not checked.
    UIControl& registry() const { return *UIControl::Current(); }
    // The field picks the screen object and the template argument the component on it. Neither is
    // checked, so the pair must match. It works for hidden screens too, which lets a test call a
    // handler without walking there.
    template <class Screen>
    Screen& screen(eng::Ref<eng::GameObject> UIControl::*field) const {
        return *(registry().*field)->getComponent<Screen>();
    }
    // Asks for activity in the hierarchy, so a screen that is itself switched on but sits under a
    // hidden parent counts as not shown.
    bool shown(eng::Ref<eng::GameObject> UIControl::*field) const {
        return (registry().*field)->activeInHierarchy();
    }
    // Keeps the order of the children, so an index here is the button's place in the grid. The
    // buttons are built when the level select opens, so call this after that frame.
    std::vector<Btn_Level*> levelButtons() const {
        std::vector<Btn_Level*> out;
        for (eng::Transform* t : screen<LevelsUI>(&UIControl::m_LevelsUI).BtnParent->children()) {
            out.push_back(t->gameObject().getComponent<Btn_Level>());
        }
        return out;
    }
    // Down and up each get a frame of their own, so one press takes two frames and the next press
    // starts from a released key.
    void press(eng::Key key) {
        engine->module<eng::Input>().queueKey(key, true);
        engine->frame();
        engine->module<eng::Input>().queueKey(key, false);
        engine->frame();
    }
    // The cast to a reference throws if the engine was given another kind of store. The concrete
    // type is needed for its flush count.
    eng::MemoryStore& store() const { return dynamic_cast<eng::MemoryStore&>(engine->module<eng::Storage>().store()); }
};

} // namespace

TEST_F(Menus, EachMenuSceneOpensOnItsOwnScreen) {
    load("StartMenu");
    EXPECT_TRUE(shown(&UIControl::m_StartUI));
    EXPECT_FALSE(shown(&UIControl::m_MainMenuUI));
    EXPECT_FALSE(shown(&UIControl::m_LevelsUI));
    load("MainMenu");
    EXPECT_TRUE(shown(&UIControl::m_MainMenuUI));
    EXPECT_FALSE(shown(&UIControl::m_StartUI));
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}

TEST_F(Menus, ExitOpensTheQuestionOverTheStartScreenAndOnlyTheQuestionQuits) {
    load("StartMenu");
    auto& start = screen<StartUI>(&UIControl::m_StartUI);
    start.BtnExit();
    engine->frame();
    ASSERT_TRUE(start.RateQuestionUI->activeInHierarchy());
    EXPECT_TRUE(shown(&UIControl::m_StartUI));
    EXPECT_FALSE(engine->quitRequested());
    auto& question = *start.RateQuestionUI->getComponent<RateQuestionUI>();
    // Rating leaves the question open. Only the exit pressed after it may raise the quit request.
    question.BtnRate();
    EXPECT_TRUE(start.RateQuestionUI->activeInHierarchy());
    question.BtnExit();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(Menus, LinksGoToThePlatformAsSet) {
    load("MainMenu");
    // The order of these three calls fixes the indices checked below: main menu, start screen,
    // then question. The last two are called on screens that are not showing in this scene.
    screen<MainMenuUI>(&UIControl::m_MainMenuUI).Btn_Rate();
    screen<StartUI>(&UIControl::m_StartUI).BtnOtherProducts();
    screen<StartUI>(&UIControl::m_StartUI).RateQuestionUI->getComponent<RateQuestionUI>()->BtnRate();
    const auto& opened = eng::headlessPlatform(*engine).openedUrls;
    ASSERT_EQ(opened.size(), 3u);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with"; a link that differs gives npos.
    EXPECT_EQ(opened[0].rfind("market://comment?id=", 0), 0u) << opened[0];
    EXPECT_EQ(opened[1].rfind("https://", 0), 0u) << opened[1];
    EXPECT_EQ(opened[2].rfind("market://comment?q=", 0), 0u) << opened[2];
}

TEST_F(Menus, MuteTwiceRestoresFlagStoredValueAndTintAndSavesTwice) {
    load("MainMenu");
    auto& menu = screen<MainMenuUI>(&UIControl::m_MainMenuUI);
    // Runs from both states, so neither direction of the toggle can pass merely because it matches
    // the default.
    for (bool muted : {false, true}) {
        data().MuteMusic = muted;
        menu.start(); // the tint for the flag as a fresh menu would show it
        const eng::Color tint = menu.m_MuteImage->color;
        // Counts are compared with this starting value, so saves made while loading do not matter.
        // Each press must add exactly one flush.
        const int flushes = store().flushCount();
        menu.BtnMute();
        EXPECT_NE(data().MuteMusic, muted);
        // Starting unmuted, the first press stores 1 and the second 0; starting muted, it is the
        // reverse. The default of -1 keeps a missing key from passing as a stored 0.
        EXPECT_EQ(store().getInt("MuteMusic", -1), muted ? 0 : 1);
        EXPECT_EQ(menu.m_MuteImage->sprite.name, muted ? "Speaker" : "SpeakerMuted");
        menu.BtnMute();
        EXPECT_EQ(data().MuteMusic, muted);
        EXPECT_EQ(store().getInt("MuteMusic", -1), muted ? 1 : 0);
        EXPECT_EQ(menu.m_MuteImage->color, tint);
        EXPECT_EQ(store().flushCount(), flushes + 2);
    }
}

// A finger on the speaker: muted, it is the struck-through picture, fully opaque (not the same
// speaker drawn darker); again, the speaker with waves.
TEST_F(Menus, ATapOnTheSpeakerShowsItStruckThroughAndASecondBringsItsWavesBack) {
    data().MuteMusic = false;
    load("MainMenu");
    engine->frame();
    auto& menu = screen<MainMenuUI>(&UIControl::m_MainMenuUI);
    ASSERT_TRUE(ui_test::tapButton(*engine, "MainMenuUI.BtnMute"));
    ASSERT_TRUE(data().MuteMusic);
    EXPECT_EQ(menu.m_MuteImage->sprite.name, "SpeakerMuted");
    EXPECT_FLOAT_EQ(menu.m_MuteImage->color.a, 1.0f);
    ASSERT_TRUE(ui_test::tapButton(*engine, "MainMenuUI.BtnMute"));
    EXPECT_FALSE(data().MuteMusic);
    EXPECT_EQ(menu.m_MuteImage->sprite.name, "Speaker");
}

TEST_F(Menus, PlayLoadsTheSceneOfTheSelectedStage) {
    load("MainMenu");
    auto& stages = contents().m_Stages;
    // Tops the list up to three stages, each extra one a copy of the first under its own scene
    // name. The size is read after the push, so starting from one stage gives "Practice 2" and
    // "Practice 3". Each name is registered with an empty builder so that it can be loaded.
    while (stages.size() < 3) {
        stages.push_back(stages[0]);
        stages.back().m_SceneName = "Practice " + std::to_string(stages.size());
        engine->scenes().add(stages.back().m_SceneName, [](eng::Engine&) {});
    }
    // The stage is a zero-based index, so 2 means the third entry, which the loop above guarantees
    // to exist.
    data().Stage = 2;
    screen<MainMenuUI>(&UIControl::m_MainMenuUI).Btn_Play();
    engine->frame();
    EXPECT_EQ(engine->activeScene(), stages[2].m_SceneName);
}

TEST_F(Menus, TheLevelSelectHoldsFiftySevenButtonsNumberedInChildOrderBuiltOnce) {
    load("StartMenu");
    screen<StartUI>(&UIControl::m_StartUI).StartGame();
    engine->frame();
    EXPECT_TRUE(shown(&UIControl::m_LevelsUI));
    EXPECT_FALSE(shown(&UIControl::m_StartUI));
    // Used after the first opening and again after going back and returning. If the second opening
    // built the buttons anew beside the old ones, there would be 114 and the size check would
    // fail.
    auto check = [&] {
        const auto buttons = levelButtons();
        ASSERT_EQ(buttons.size(), 57u);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            ASSERT_NE(buttons[i], nullptr);
            // LevelNum counts from 0 and the label from 1: the first button holds 0 and shows "1",
            // the last holds 56 and shows "57".
            EXPECT_EQ(buttons[i]->LevelNum, static_cast<int>(i));
            EXPECT_EQ(buttons[i]->LevelNumText->text, std::to_string(i + 1));
            EXPECT_TRUE(buttons[i]->LevelNumText->gameObject().activeSelf());
            EXPECT_FALSE(buttons[i]->LockImage->gameObject().activeSelf());
            EXPECT_FALSE(buttons[i]->PassedImage->gameObject().activeSelf());
        }
    };
    check();
    screen<LevelsUI>(&UIControl::m_LevelsUI).BtnBack();
    engine->frame();
    EXPECT_TRUE(shown(&UIControl::m_StartUI));
    screen<StartUI>(&UIControl::m_StartUI).StartGame();
    engine->frame();
    check();
}

TEST_F(Menus, ALevelPressLoadsTheLevelSceneAfterTheTransition) {
    // These are the numbers as shown, hence the minus one below: label 12 is the button at index
    // 11. Both lead to the same level scene.
    for (int label : {12, 1}) {
        load("StartMenu");
        screen<StartUI>(&UIControl::m_StartUI).StartGame();
        engine->frame();
        const int flushes = store().flushCount();
        // Drops the sounds made on the way here, so the single click counted below belongs to the
        // level press.
        sound().clearEvents();
        levelButtons()[static_cast<std::size_t>(label - 1)]->BtnClicked();
        EXPECT_EQ(sound().count(eng::AudioEvent::Kind::OneShot, "Click"), 1u);
        EXPECT_EQ(store().flushCount(), flushes + 1);
        EXPECT_EQ(registry().m_TransitionAnimator->currentClip(), "TransitionOut");
        engine->runFrames(85); // 1.42 s
        EXPECT_EQ(engine->activeScene(), "StartMenu") << label;
        // Brings the total to 95 frames, about 1.58 s. The two checks together pin the scene
        // change between frames 85 and 95, after the transition and not at the press.
        engine->runFrames(10);
        EXPECT_EQ(engine->activeScene(), "LevelDesign_Varnel") << label;
    }
}

TEST_F(Menus, ALockedTemplateShowsTheLockHidesTheNumberAndIgnoresPresses) {
    load("StartMenu");
    auto& levels = screen<LevelsUI>(&UIControl::m_LevelsUI);
    // A copy, so the shared template stays as it was. The screen keeps a pointer to this local, so
    // it must live until the last button is built.
    eng::ObjectTemplate locked = *levels.LevelBtnPrefab1;
    const eng::ObjectTemplate* original = levels.LevelBtnPrefab1;
    // The original is captured as its own pointer. Reading it from the screen's field inside the
    // lambda would find this same template and recurse.
    locked.build = [original](eng::Engine& e) -> eng::GameObject& {
        eng::GameObject& o = original->build(e);
        o.getComponent<Btn_Level>()->LevelUnlocked = false;
        return o;
    };
    // Must come before the level select first opens, since the buttons are built only once.
    levels.LevelBtnPrefab1 = &locked;
    screen<StartUI>(&UIControl::m_StartUI).StartGame();
    engine->frame();
    const int flushes = store().flushCount();
    sound().clearEvents();
    for (Btn_Level* b : levelButtons()) {
        EXPECT_TRUE(b->LockImage->gameObject().activeSelf());
        EXPECT_FALSE(b->LevelNumText->gameObject().activeSelf());
        EXPECT_EQ(b->gameObject().getComponent<eng::Image>()->sprite.name, b->BtnBackImages[1]->name);
        b->BtnClicked();
    }
    // Well past the 95 frames within which an unlocked button's press has changed the scene, so
    // staying here shows that no load was pending.
    engine->runFrames(120);
    EXPECT_EQ(engine->activeScene(), "StartMenu");
    EXPECT_EQ(store().flushCount(), flushes);
    EXPECT_EQ(sound().count(eng::AudioEvent::Kind::OneShot, "Click"), 0u);
}

// Back (Escape) and Return reach the screen on top, one screen per press.
TEST_F(Menus, BackWalksFromEveryMenuScreenToTheOneBefore) {
    load("MainMenu");
    press(eng::Key::Escape);
    EXPECT_TRUE(shown(&UIControl::m_StartUI));
    EXPECT_FALSE(shown(&UIControl::m_MainMenuUI));
    press(eng::Key::Return);
    EXPECT_TRUE(shown(&UIControl::m_LevelsUI));
    press(eng::Key::Escape);
    EXPECT_TRUE(shown(&UIControl::m_StartUI));
    EXPECT_FALSE(shown(&UIControl::m_LevelsUI));
    eng::GameObject& question = *screen<StartUI>(&UIControl::m_StartUI).RateQuestionUI;
    press(eng::Key::Escape);
    EXPECT_TRUE(question.activeInHierarchy()); // opened, not opened and closed by the same press
    press(eng::Key::Escape);
    EXPECT_FALSE(question.activeInHierarchy());
    EXPECT_TRUE(shown(&UIControl::m_StartUI));
    EXPECT_FALSE(engine->quitRequested());
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}

TEST_F(Menus, InARunBackPausesItsMenuLeavesAndTheLoseScreenTakesReturnForRetry) {
    load("LevelDesign_Varnel");
    // Shown by hand, so Escape meets the in-game screen without waiting for the run to bring it
    // up.
    setScreenShown(registry().m_InGameUI, true);
    engine->frame();
    press(eng::Key::Escape);
    EXPECT_EQ(engine->activeScene(), "LevelDesign_Varnel");
    EXPECT_TRUE(shown(&UIControl::m_PauseUI));
    ASSERT_TRUE(ui_test::tapButton(*engine, "PauseUI.Btn_Menu"));
    engine->frame();
    EXPECT_EQ(engine->activeScene(), "MainMenu");
    // The hold on time must not outlive the level when it is left from the pause menu.
    EXPECT_FALSE(engine->timeHeld());

    load("LevelDesign_Varnel");
    setScreenShown(registry().m_LoseUI, true);
    // A Ref turns false once its object is destroyed. The retry loads a scene of the same name, so
    // the active scene alone could not tell a reload from nothing happening.
    const eng::Ref<UIControl> before = &registry();
    engine->frame();
    press(eng::Key::Return);
    EXPECT_EQ(engine->activeScene(), "LevelDesign_Varnel");
    EXPECT_FALSE(before); // loaded again, not kept
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}

TEST_F(Menus, BackWalksTheLevelsResultScreensToTheMainMenu) {
    // Set before the load, because the main menu scene decides on opening whether to show the
    // results.
    engine->assets().get<LevelOutcome>().ResultsDue = true;
    load("MainMenu");
    // With no box opened there is no reward to announce: back on the boxes ends the results.
    for (auto field : {&UIControl::m_WinUI, &UIControl::m_RandomRewardUI}) {
        EXPECT_TRUE(shown(field));
        press(eng::Key::Escape);
    }
    engine->frame();
    EXPECT_EQ(engine->activeScene(), "MainMenu");
    EXPECT_TRUE(shown(&UIControl::m_MainMenuUI));
    EXPECT_FALSE(shown(&UIControl::m_RewardUnlockUI));
    // Reported once: the next visit opens on the main menu.
    load("MainMenu");
    EXPECT_FALSE(shown(&UIControl::m_WinUI));
}

TEST_F(Menus, ATapOnTheRateQuestionsBackdropPressesNothingBeneath) {
    load("StartMenu");
    engine->runFrames(60); // the start screen's buttons grown in
    const eng::UI& ui = engine->module<eng::UI>();
    // Stays at zero if no laid-out button has the handler, which the assertion after the loop
    // catches before anything is tapped.
    eng::Vec2 play{};
    for (const eng::UI::ButtonRect& b : ui.laidOutButtons()) {
        // Near PLAY's left end: on the question's panel or backdrop, clear of its BACK.
        if (b.button && b.button->handlerName() == "StartUI.StartGame") play = {b.rect.x + 15.0f, b.rect.center().y};
    }
    ASSERT_GT(play.x, 0.0f);
    ASSERT_TRUE(ui_test::tapButton(*engine, "StartUI.BtnExit"));
    eng::GameObject& question = *screen<StartUI>(&UIControl::m_StartUI).RateQuestionUI;
    ASSERT_TRUE(question.activeInHierarchy());
    // Only the question's own buttons are in reach.
    for (const std::string& h : ui_test::reachableHandlers(*engine)) EXPECT_EQ(h.rfind("RateQuestionUI.", 0), 0u) << h;
    // Taps the bare point, noted while the question was still closed, so whatever lies on top
    // there receives it. Had it reached PLAY, the level select would be showing.
    ui_test::tap(*engine, play);
    engine->frame();
    EXPECT_FALSE(shown(&UIControl::m_LevelsUI));
    EXPECT_TRUE(question.activeInHierarchy());
    EXPECT_TRUE(shown(&UIControl::m_StartUI));
}

// From the first screen, with no level ridden: the shops, mute and the language within three taps,
// and back (Escape) from each of them to where the walk began.
TEST_F(Menus, TheShopsMuteAndLanguageAreInReachFromTheFirstScreen) {
    struct Case {
        std::vector<std::string> taps;
        // A pointer to member, so one table can name the screen each walk should open and the
        // field is resolved against the UIControl of the moment.
        eng::Ref<eng::GameObject> UIControl::*opens; // null: the last tap acts in place
    };
    const Case cases[] = {
        {{"StartUI.StartGame", "LevelsUI.BtnMainMenu", "MainMenuUI.Btn_Bikes"}, &UIControl::m_BikesUI},
        {{"StartUI.StartGame", "LevelsUI.BtnMainMenu", "MainMenuUI.Btn_Stages"}, &UIControl::m_StagesUI},
        {{"StartUI.StartGame", "LevelsUI.BtnMainMenu", "MainMenuUI.BtnMute"}, nullptr},
        {{"StartUI.StartGame", "LevelsUI.BtnMainMenu", "LanguageSwitcher.SelectNextLanguage"}, nullptr},
    };
    for (const Case& c : cases) {
        load("StartMenu");
        // Read again for each case, so the check is for a change and not for a fixed value.
        const bool muted = data().MuteMusic;
        for (const std::string& h : c.taps) {
            engine->runFrames(40); // entrances over
            ASSERT_TRUE(ui_test::tapButton(*engine, h)) << h << " is not in reach";
        }
        if (c.opens) {
            EXPECT_TRUE(shown(c.opens)) << c.taps.back();
            press(eng::Key::Escape);
            EXPECT_TRUE(shown(&UIControl::m_MainMenuUI)) << c.taps.back();
        } else if (c.taps.back() == "MainMenuUI.BtnMute") {
            EXPECT_NE(data().MuteMusic, muted);
        }
        // At most three presses, so a screen that ignores Escape fails the test instead of looping
        // forever. It stops as soon as the start screen shows, since one more Escape there would
        // open the question.
        for (int i = 0; i < 3 && !shown(&UIControl::m_StartUI); ++i) press(eng::Key::Escape);
        EXPECT_TRUE(shown(&UIControl::m_StartUI)) << c.taps.back();
    }
    EXPECT_EQ(ui_test::errorCount(log), 0u) << ui_test::errorsOf(log);
}
