// The menu scene's screens under one registry: the start screen with its rate question, the
// level select, the main menu, and the full-screen fade over them. Every screen keeps inside a
// 620-unit square about its anchors, which a 720 x 1560 portrait phone and a 1560 x 720
// landscape one both show whole (652 canvas units on the short side).
#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/screens/language_button.h"
#include "content/screens/ui_kit.h"
#include "content/templates/object_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ghost_toggle.h"
#include "game/ui/update_offer.h"
#include "game/ui/levels_ui.h"
#include "game/ui/main_menu_ui.h"
#include "game/ui/rate_question_ui.h"
#include "game/ui/start_ui.h"
#include "game/ui/ui_control.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Key;
using eng::TextAnchor;
using eng::Vec2;
using namespace Quarnel::Skyvane::UI;
using namespace Palette;

// Anchors are fractions of the parent with y running upwards, so offsets from the top edge are
// negative and those from the bottom edge positive.
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.0f};

// At just over half opacity the scene still shows through the shade; the panel colour is almost
// solid, for text that must read over anything.
constexpr eng::Color kShade{0.01f, 0.02f, 0.06f, 0.55f};
constexpr eng::Color kPanel{0.04f, 0.06f, 0.14f, 0.98f};


// A band across the top, so the title reads over the road's white lines. The title keeps to
// the middle `width` units, clear of the corner buttons.
// With a `key` the title follows the language; the game's name is the same in every one.
void titleBand(eng::Engine& e, eng::GameObject& screen, const char* title, int size, float width,
               const char* key = nullptr) {
    // The anchors span the whole top edge, so a width of 0 in sizeDelta means exactly as wide as
    // the screen. The height follows the type size: a 96 title gets a band 146 high.
    eng::GameObject& band = makeChild(e, screen, "TitleBand");
    auto& r = band.addComponent<eng::RectTransform>();
    r.anchorMin = Vec2(0.0f, 1.0f);
    r.anchorMax = Vec2(1.0f, 1.0f);
    r.pivot = Vec2(0.5f, 1.0f);
    r.anchoredPosition = Vec2(0.0f, 0.0f);
    r.sizeDelta = Vec2(0.0f, static_cast<float>(size) + 50.0f);
    band.addComponent<eng::Image>().color = kShade;
    eng::Text& t = label(e, band, "Title", title, {kCentre, {0.0f, 0.0f}, {width, static_cast<float>(size) + 20.0f}},
                         size, TextAnchor::MiddleCenter, kRailGlow);
    // Without a key the title stays as written in every language.
    if (key) localize(t, key);
}

// NEW VERSION — TAP TO UPDATE over PLAY, while a newer build waits.
void offerUpdate(eng::Engine& e, eng::GameObject& screen) {
    // The component sits on the screen and not on the button, so hiding the button leaves the
    // object that handles its press active. The start screen and the main menu each get an offer
    // of their own.
    auto& offer = screen.addComponent<UpdateOffer>();
    eng::Button& b = localize(button(e, screen, "BtnUpdate", "NEW VERSION \u2014 TAP TO UPDATE",
                                     {kBottom, {0.0f, 262.0f}, {470.0f, 64.0f}}, ENG_HANDLER(offer, UpdateOffer, BtnUpdate),
                                     kQuietButton),
                              "NEW_VERSION");
    offer.m_Button = &b.gameObject();
    // Hidden from the start, so a screen with no newer build to offer never flashes the button.
    b.gameObject().setActive(false);
}

// Built before the start screen, which takes it as a parameter and keeps its address. It starts
// hidden.
eng::GameObject& rateQuestion(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("RateQuestionUI"));
    backdrop(e, o, eng::Color{0.0f, 0.0f, 0.03f, 0.7f});
    auto& ui = o.addComponent<RateQuestionUI>();
    // Everything below hangs from the panel, not the screen, so moving the panel moves the whole
    // question. At 600 wide it keeps inside the 620-unit square.
    eng::GameObject& panel = makeChild(e, o, "Panel");
    place(panel, {kCentre, {0.0f, 0.0f}, {600.0f, 420.0f}});
    panel.addComponent<eng::Image>().color = kPanel;
    localize(label(e, panel, "Question", "LEAVING SO SOON?", {kTop, {0.0f, -30.0f}, {560.0f, 60.0f}}, 44,
          TextAnchor::MiddleCenter, kWhite), "LEAVING_SO_SOON");
    localize(label(e, panel, "Ask", "IF YOU ENJOY THE RIDE,\nPLEASE RATE THE GAME", {kTop, {0.0f, -100.0f}, {560.0f, 90.0f}}, 30,
          TextAnchor::MiddleCenter, kRailGlow), "RATE_PLEASE");
    // RATE and QUIT are 250 wide at -140 and 140, so they end at -15 and 15 and leave 30 units
    // between them.
    ui.m_Rate = &localize(button(e, panel, "BtnRate", "RATE", {kCentre, {-140.0f, -50.0f}, {250.0f, 80.0f}},
                                 ENG_HANDLER(ui, RateQuestionUI, BtnRate), kPrimaryButton),
                          "RATE");
    ui.m_Exit = &localize(button(e, panel, "BtnExit", "QUIT", {kCentre, {140.0f, -50.0f}, {250.0f, 80.0f}},
                                 ENG_HANDLER(ui, RateQuestionUI, BtnExit)),
                          "QUIT");
    localize(button(e, panel, "BtnClose", "BACK", {kBottom, {0.0f, 18.0f}, {200.0f, 56.0f}},
                    ENG_HANDLER(ui, RateQuestionUI, BtnClose), kQuietButton),
             "BACK");
    // Escape only closes the question, as BACK does; quitting takes a press on QUIT.
    bindKey(o, Key::Escape, ENG_HANDLER(ui, RateQuestionUI, BtnClose));
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    o.setActive(false);
    return o;
}

// Leaves the screen active: placeMenuScreens decides whether it is the one shown. The question
// must outlive this screen, which points at it.
eng::GameObject& startScreen(const SceneContext& s, eng::GameObject& root, eng::GameObject& question) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("StartUI"));
    auto& ui = o.addComponent<StartUI>();
    ui.RateQuestionUI = &question;
    titleBand(e, o, "SKYVANE", 96, 620.0f);
    localize(onScene(label(e, o, "Tagline", "RIDE THE TUBE", {kTop, {0.0f, -160.0f}, {620.0f, 50.0f}}, 34,
                           TextAnchor::MiddleCenter, kWhite)),
             "TAGLINE");
    eng::Button& play = localize(button(e, o, "StartGame", "PLAY", {kBottom, {0.0f, 150.0f}, {340.0f, 100.0f}}, ENG_HANDLER(ui, StartUI, StartGame),
           kPrimaryButton), "PLAY");
    eng::Button& more = localize(button(e, o, "BtnOtherProducts", "MORE GAMES", {kBottom, {-205.0f, 40.0f}, {195.0f, 80.0f}},
           ENG_HANDLER(ui, StartUI, BtnOtherProducts), kQuietButton), "MORE_GAMES");
    // The caption gets no key here, unlike its neighbours: the language switcher takes it over to
    // show the language's name.
    eng::Button& language = button(e, o, "BtnChangeLanguage", "LANGUAGE", {kBottom, {0.0f, 40.0f}, {195.0f, 80.0f}},
           ENG_HANDLER(ui, StartUI, BtnChangeLanguage), kQuietButton);
    // The language switcher: the button shows the language's flag and name and steps to the next.
    makeLanguageSwitcher(e, language, ENG_HANDLER(ui, StartUI, BtnChangeLanguage));
    // The bottom row holds three buttons 195 wide at -205, 0 and 205: 10 units between them and
    // 605 in all, inside the 620 limit. A wider button would break one or the other.
    eng::Button& exit = localize(button(e, o, "BtnExit", "EXIT", {kBottom, {205.0f, 40.0f}, {195.0f, 80.0f}},
                               ENG_HANDLER(ui, StartUI, BtnExit), kQuietButton), "EXIT");
    // PLAY takes the smallest value and the row follows from left to right in steps of 0.07. A
    // button added to the row should carry on the steps.
    growIn(play.gameObject(), 0.1f, true);
    growIn(more.gameObject(), 0.25f);
    growIn(language.gameObject(), 0.32f);
    growIn(exit.gameObject(), 0.39f);
    offerUpdate(e, o);
    // The keys run the same handlers as the EXIT and PLAY buttons, so a change to either handler
    // covers both ways in.
    bindKey(o, Key::Escape, ENG_HANDLER(ui, StartUI, BtnExit));
    bindKey(o, Key::Return, ENG_HANDLER(ui, StartUI, StartGame));
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    return o;
}

// Builds the frame of the level select and leaves it hidden. No level button is made here:
// LevelsUI gets the grid to put them in and the prefab to make them from.
eng::GameObject& levelSelect(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("LevelsUI"));
    backdrop(e, o, kShade);
    auto& ui = o.addComponent<LevelsUI>();
    // The width is bound by the corner buttons. On a 652-unit canvas MAIN MENU starts 326 - 16 -
    // 150 = 160 units right of the middle, and a 300-unit title reaches 150.
    titleBand(e, o, "SELECT LEVEL", 46, 300.0f, "SELECT_LEVEL");
    // BACK and MAIN MENU are both mirrored, so they trade corners in a right-to-left language.
    // Mirroring only one would put them on top of each other.
    mirrorInRtl(localize(button(e, o, "BtnBack", "BACK", {kTopLeft, {16.0f, -14.0f}, {130.0f, 64.0f}},
                                ENG_HANDLER(ui, LevelsUI, BtnBack), kQuietButton),
                         "BACK"));
    // The way to the shops, mute and the language without riding a level first.
    mirrorInRtl(localize(button(e, o, "BtnMainMenu", "MAIN MENU", {kTopRight, {-16.0f, -14.0f}, {150.0f, 64.0f}},
                                ENG_HANDLER(ui, LevelsUI, BtnMainMenu), kQuietButton),
                         "MAIN_MENU"));
    // The grid fills the screen under the title; as many columns as the width holds.
    eng::GameObject& grid = makeChild(e, o, "Levels");
    // Once stretched, the size counts against the parent: on a 652-unit canvas the grid is 612
    // wide. About a centred pivot the shift of -60 turns the 160 units of spare height into 140
    // above, for the title and corner buttons, and 20 below.
    auto& r = grid.addComponent<eng::RectTransform>();
    r.stretch();
    r.anchoredPosition = Vec2(0.0f, -60.0f);
    r.sizeDelta = Vec2(-40.0f, -160.0f);
    auto& layout = grid.addComponent<eng::GridLayout>();
    // Square cells slightly larger than the smallest touch size, so a level button filling its
    // cell never falls below it.
    layout.cellSize = Vec2(kMinTouch + 4.0f);
    layout.spacing = Vec2(10.0f, 10.0f);
    layout.childAlignment = Vec2(0.5f, 0.0f);
    mirrorInRtl(grid);
    ui.BtnParent = &grid.transform();
    // A pointer into the template library, not a copy, so the library has to outlive the screen.
    ui.LevelBtnPrefab1 = &s.lib.templates.levelButton;
    bindKey(o, Key::Escape, ENG_HANDLER(ui, LevelsUI, BtnBack));
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    o.setActive(false);
    return o;
}

// Left active like the start screen, for placeMenuScreens to show or hide.
eng::GameObject& mainMenu(const SceneContext& s, eng::GameObject& root) {
    eng::Engine& e = s.engine;
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("MainMenuUI"));
    auto& ui = o.addComponent<MainMenuUI>();
    // RATE ends 326 - 16 - 130 = 180 units left of the middle on a 652-unit canvas, so a title
    // reaching 165 either way clears it.
    titleBand(e, o, "SKYVANE", 72, 330.0f);
    eng::Button& mute = button(e, o, "BtnMute", "", {kTopRight, {-16.0f, -14.0f}, {80.0f, 80.0f}},
                               ENG_HANDLER(ui, MainMenuUI, BtnMute), kQuietButton);
    // The button shows a picture and has an empty caption, so its name has to come from a key.
    mute.nameKey = "SOUND";
    // Starts as the sounding speaker. MainMenuUI gets this image and both sprites, which is what
    // it needs to swap one picture for the other.
    ui.m_MuteImage = &picture(e, mute.gameObject(), "Speaker", s.lib.looks.speakerSprite,
                              {kCentre, {0.0f, 3.0f}, {56.0f, 56.0f}});
    ui.SoundOnSprite = &s.lib.looks.speakerSprite;
    ui.MutedSprite = &s.lib.looks.speakerMutedSprite;
    // Under the language button: the top row is the title's.
    auto& ghost = o.addComponent<GhostToggle>();
    // Two buttons in one place, one for each state, so each wording keeps its own key and follows
    // the language by itself. Both run the same BtnGhost.
    for (const bool on : {true, false}) {
        eng::Button& b = localize(button(e, o, on ? "BtnGhostOn" : "BtnGhostOff", on ? "GHOST ON" : "GHOST OFF",
                                         {kTopRight, {-16.0f, -232.0f}, {195.0f, 64.0f}},
                                         ENG_HANDLER(ghost, GhostToggle, BtnGhost), kQuietButton),
                                  on ? "GHOST_ON" : "GHOST_OFF");
        (on ? ghost.m_On : ghost.m_Off) = &b.gameObject();
        // Both start hidden, since the state isn't known here; GhostToggle holds the pair. With
        // both active they would cover each other.
        b.gameObject().setActive(false);
    }
    // Opposite the ghost switch, under the gold.
    localize(button(e, o, "BtnOpenSettings", "SETTINGS", {kTopLeft, {16.0f, -232.0f}, {195.0f, 64.0f}},
                    ENG_HANDLER(ui, MainMenuUI, BtnOpenSettings), kQuietButton),
             "SETTINGS");
    localize(button(e, o, "Btn_Rate", "RATE", {kTopLeft, {16.0f, -14.0f}, {130.0f, 64.0f}}, ENG_HANDLER(ui, MainMenuUI, Btn_Rate),
           kQuietButton), "RATE");
    // Under the title: the banked gold, the best score and the language.
    eng::GameObject& plate = makeChild(e, o, "GoldPlate");
    // This row holds three things. On a 652-unit canvas the plate ends at -110, the best score
    // spans -95 to 95 and the language button starts at 115, so none has room to grow by more than
    // 20 units.
    place(plate, {kTopLeft, {16.0f, -136.0f}, {200.0f, 64.0f}});
    plate.addComponent<eng::Image>().color = kShade;
    picture(e, plate, "GoldIcon", s.lib.looks.coinSprite, {{0.0f, 0.5f}, {10.0f, 0.0f}, {46.0f, 46.0f}});
    // Numbers get no key; the 0 only stands until MainMenuUI writes the real amount.
    ui.GoldText = &label(e, plate, "GoldText", "0", {{1.0f, 0.5f}, {-12.0f, 0.0f}, {134.0f, 56.0f}}, 40,
                         TextAnchor::MiddleCenter, kGold);
    localize(label(e, o, "BestCaption", "BEST", {kTop, {0.0f, -132.0f}, {190.0f, 30.0f}}, 26, TextAnchor::MiddleCenter,
                   kRailGlow),
             "BEST");
    ui.HighScoreText = &label(e, o, "HighScoreText", "0", {kTop, {0.0f, -164.0f}, {190.0f, 40.0f}}, 36,
                              TextAnchor::MiddleCenter, kWhite);
    placeLanguageButton(e, o, {kTopRight, {-16.0f, -136.0f}, {195.0f, 64.0f}});
    // The bike stands in the middle of the screen: the buttons keep to the bottom.
    eng::Button& play = localize(button(e, o, "Btn_Play", "PLAY", {kBottom, {0.0f, 150.0f}, {340.0f, 100.0f}}, ENG_HANDLER(ui, MainMenuUI, Btn_Play),
           kPrimaryButton), "PLAY");
    // The bottom row keeps the same places, sizes and growing order as on the start screen, so a
    // change to one layout should be made to both.
    eng::Button& bikes = localize(button(e, o, "Btn_Bikes", "BIKES", {kBottom, {-205.0f, 40.0f}, {195.0f, 80.0f}},
           ENG_HANDLER(ui, MainMenuUI, Btn_Bikes)), "BIKES");
    eng::Button& stages = localize(button(e, o, "Btn_Stages", "STAGES", {kBottom, {0.0f, 40.0f}, {195.0f, 80.0f}},
           ENG_HANDLER(ui, MainMenuUI, Btn_Stages)), "STAGES");
    eng::Button& exit = localize(button(e, o, "Btn_Exit", "EXIT", {kBottom, {205.0f, 40.0f}, {195.0f, 80.0f}},
                               ENG_HANDLER(ui, MainMenuUI, Btn_Exit), kQuietButton), "EXIT");
    growIn(play.gameObject(), 0.1f, true);
    growIn(bikes.gameObject(), 0.25f);
    growIn(stages.gameObject(), 0.32f);
    growIn(exit.gameObject(), 0.39f);
    offerUpdate(e, o);
    // Escape runs BtnBack here, not the EXIT button's handler as on the start screen. No button on
    // this screen leads to BtnBack.
    bindKey(o, Key::Escape, ENG_HANDLER(ui, MainMenuUI, BtnBack));
    bindKey(o, Key::Return, ENG_HANDLER(ui, MainMenuUI, Btn_Play));
    ui.m_Contents = &s.contents;
    ui.m_DataStorage = &s.data;
    return o;
}

// Black over everything: it clears as the scene opens and closes before a level loads.
eng::Animator& transitionFade(eng::Engine& e, eng::GameObject& root) {
    eng::GameObject& o = makeScreen(e, root, UI::screenRow("Transition"));
    eng::Image& black = backdrop(e, o, eng::Color{0.0f, 0.0f, 0.0f, 1.0f});
    // Both clips find their target by this name, so it must change together with the tweens below.
    black.gameObject().setName("Fade");
    auto& animator = o.addComponent<eng::Animator>();
    // The last number is the length: opening clears from full black in 0.45, closing darkens again
    // in 0.6. Each clip starts at the opacity where the other ends, so neither jumps when played
    // after the other.
    animator.clips.push_back({.name = "TransitionIn", .tweens = {eng::Tween::fade(1.0f, 0.0f, 0.45f, "Fade")}});
    animator.clips.push_back({.name = "TransitionOut", .tweens = {eng::Tween::fade(0.0f, 1.0f, 0.6f, "Fade")}});
    // The entry clip plays without being asked, so a scene opens from black. For that the screen
    // must stay active, unlike the hidden ones above.
    animator.entryClip = "TransitionIn";
    return animator;
}

} // namespace

// Builds every menu screen under one root and enters each in the registry. The screens are all
// made up front, whatever the opening; the opening only chooses which one is shown and whether the
// result screens are added.
void placeMenuScreens(const SceneContext& s, eng::Camera& eventCamera, MenuOpening opening) {
    eng::GameObject& root = s.engine.createObject("UI");
    auto& registry = root.addComponent<UIControl>();
    // The question comes first because the start screen keeps a reference to it.
    eng::GameObject& question = rateQuestion(s, root);
    eng::GameObject& start = startScreen(s, root, question);
    registry.m_StartUI = &start;
    registry.m_LevelsUI = &levelSelect(s, root);
    eng::GameObject& menu = mainMenu(s, root);
    registry.m_MainMenuUI = &menu;
    // Fills the bike, stage and free-coins entries of the registry and also creates the ad
    // controllers, so they must not be placed a second time here.
    placeShops(s, registry, root);
    registry.m_SettingsUI = &placeSettingsScreen(s, root);
    // Back from a lost level run, its report comes over the main menu.
    if (opening == MenuOpening::MainMenu) placeResultScreens(s, registry, root, LevelResults::Opening::AfterLevelRun);
    // Made after all the other screens, which it has to cover.
    registry.m_TransitionAnimator = &transitionFade(s.engine, root);
    registry.m_EventCamera = &eventCamera;
    registry.m_Contents = &s.contents;
    registry.m_DataStorage = &s.data;
    // Both builders leave their screen active, so both are set outright here. The two conditions
    // exclude each other, so the start screen and the main menu are never up together.
    start.setActive(opening == MenuOpening::StartScreen);
    menu.setActive(opening == MenuOpening::MainMenu);
}

} // namespace Quarnel::Skyvane::Content
