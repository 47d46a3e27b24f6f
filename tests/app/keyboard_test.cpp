// The game without touch: a keyboard alone goes from the start screen through the level select
// into a run and back to the menus, in both languages; and the menus' update offer, shown while
// a newer build waits, is a button like any other.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app_paths.h"
#include "process.h"
#include "trace.h"

namespace {

// The handler of the focused button, or "" when none has the focus.
std::string focusedHandler(const apptest::TraceFrame& f) {
    for (const apptest::TraceButton& b : f.buttons) {
        if (b.focused) return b.handler;
    }
    return {};
}

const apptest::TraceFrame* frameAt(const std::vector<apptest::TraceFrame>& frames, long n) {
    for (const auto& f : frames) {
        if (f.frame == n) return &f;
    }
    return nullptr;
}

TEST(AppKeyboard, TabArrowsSpaceAndEscapeRideALevelAndComeBackInEitherLanguage) {
    for (const char* language : {"EN", "FA"}) {
        SCOPED_TRACE(language);
        const apptest::ScratchDir dir(std::string("keyboard-") + language);
        const std::string input = dir + "/keys.txt";
        // Tab to PLAY and press it; the level select's first button takes the focus on its own,
        // Tab and an arrow step to the first level, Space rides it; Escape in the run pauses it,
        // whose first button (RESUME) takes the focus, and Tab and Return go to its MENU.
        std::ofstream(input) << "60 key-down Tab\n61 key-up Tab\n70 key-down Return\n71 key-up Return\n"
                                "90 key-down Tab\n91 key-up Tab\n92 key-down RightArrow\n93 key-up RightArrow\n"
                                "100 key-down Space\n101 key-up Space\n400 key-down Escape\n401 key-up Escape\n"
                                "410 key-down Tab\n411 key-up Tab\n420 key-down Return\n421 key-up Return\n";
        const std::string trace = dir + "/trace.jsonl";
        ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--frames", "440", "--scene", "StartMenu", "--size",
                                "720x1560", "--language", language, "--data-dir", dir + "/data", "--input", input,
                                "--trace", trace},
                               120.0, dir + "/log.txt"),
                  0);
        const auto frames = apptest::parseTrace(apptest::readFile(trace));
        struct Expect {
            long frame;
            const char* scene;
            const char* focused; // "" none
        };
        const Expect expected[] = {
            {59, "StartMenu", ""},
            {61, "StartMenu", "StartUI.StartGame"},
            {72, "StartMenu", "LevelsUI.BtnBack"},
            {91, "StartMenu", "LevelsUI.BtnMainMenu"},
            {94, "StartMenu", "Btn_Level.BtnClicked"},
            {399, "LevelDesign_Varnel", ""}, // the run's own display keeps the keys for riding
            {402, "LevelDesign_Varnel", "PauseUI.Btn_Resume"},
            {412, "LevelDesign_Varnel", "PauseUI.Btn_Menu"},
            {430, "MainMenu", "MainMenuUI.BtnMute"},
        };
        for (const Expect& e : expected) {
            const apptest::TraceFrame* f = frameAt(frames, e.frame);
            ASSERT_TRUE(f) << "no frame " << e.frame;
            EXPECT_EQ(f->scene, e.scene) << "frame " << e.frame;
            EXPECT_EQ(focusedHandler(*f), e.focused) << "frame " << e.frame;
        }
        const apptest::TraceFrame* riding = frameAt(frames, 399);
        ASSERT_TRUE(riding);
        EXPECT_EQ(riding->screens, std::vector<std::string>{"InGameUI"});
    }
}

TEST(AppKeyboard, AWaitingUpdateIsOfferedOnTheMenusAndATapTakesIt) {
    const apptest::ScratchDir dir("update-offer");
    const std::string first = dir + "/first.jsonl";
    const std::vector<std::string> game = {"/usr/bin/env", "SKYVANE_UPDATE=waiting", apptest::kSkyvane, "--headless",
                                           "--scene", "MainMenu", "--size", "720x1560", "--data-dir", dir + "/data"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = game;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    ASSERT_EQ(apptest::run(with({"--frames", "60", "--trace", first}), 60.0, dir + "/first.log"), 0);
    const auto frames = apptest::parseTrace(apptest::readFile(first));
    ASSERT_FALSE(frames.empty());
    const apptest::TraceButton* offer = nullptr;
    for (const auto& b : frames.back().buttons) {
        if (b.handler == "UpdateOffer.BtnUpdate") offer = &b;
    }
    ASSERT_TRUE(offer) << "no update button on the main menu";
    bool shown = false;
    for (const auto& t : frames.back().texts) shown = shown || t == "NEW VERSION \u2014 TAP TO UPDATE";
    EXPECT_TRUE(shown);

    const std::string input = dir + "/tap.txt";
    std::ofstream(input) << "60 touch-down " << int(offer->x + offer->width / 2) << " " << int(offer->y + offer->height / 2)
                         << "\n62 touch-up\n";
    const std::string second = dir + "/second.jsonl";
    const std::string log = dir + "/tap.log";
    ASSERT_EQ(apptest::run(with({"--frames", "70", "--input", input, "--trace", second, "--log", log}), 60.0,
                           dir + "/tap.out"),
              0);
    EXPECT_NE(apptest::readFile(log).find("update: restarting into the new build"), std::string::npos)
        << apptest::readFile(log);
    const auto after = apptest::parseTrace(apptest::readFile(second));
    ASSERT_FALSE(after.empty());
    for (const auto& b : after.back().buttons) EXPECT_NE(b.handler, "UpdateOffer.BtnUpdate") << "taken, it goes";

    // Without one waiting there is no offer.
    const std::string plain = dir + "/plain.jsonl";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "MainMenu", "--frames", "60", "--data-dir",
                            dir + "/data", "--trace", plain},
                           60.0, dir + "/plain.log"),
              0);
    EXPECT_EQ(apptest::readFile(plain).find("UpdateOffer.BtnUpdate"), std::string::npos);
}

} // namespace
