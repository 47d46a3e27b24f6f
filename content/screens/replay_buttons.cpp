/*
 * Adds watch, share and race buttons to the lose screen in two steps. addReplayButtons only
 * attaches the component and gives it a Build callback; the widgets come into being when that
 * callback runs. It makes them as children of the component's own object, stores their addresses
 * in the component and leaves them hidden. From then on the component holds all it needs to show
 * them and to handle their presses.
 */
#include "content/screens/replay_buttons.h"

#include "content/palette.h"
#include "content/scenes/scenes.h"
#include "content/screens/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/replay_buttons.h"

namespace Quarnel::Skyvane::Content {

void addReplayButtons(const SceneContext& s, eng::GameObject& loseScreen) {
    using Quarnel::Skyvane::UI::ReplayButtons;
    auto& buttons = loseScreen.addComponent<ReplayButtons>();
    // Captures the engine itself and not the scene context, because the callback can run after the
    // context is gone. The component arrives as a parameter, so no reference to it has to be kept.
    buttons.Build = [&e = s.engine](ReplayButtons& ui) {
        eng::GameObject& o = ui.gameObject();
        constexpr eng::Vec2 kCentre{0.5f, 0.5f};
        ui.m_Watch =
            &localize(button(e, o, "BtnWatchReplay", "WATCH REPLAY", {kCentre, {-140.0f, -225.0f}, {250.0f, 66.0f}},
                             ENG_HANDLER(ui, ReplayButtons, WatchReplay), kQuietButton),
                      "WATCH_REPLAY")
                 .gameObject();
        ui.m_Share = &localize(button(e, o, "BtnShare", "SHARE", {kCentre, {140.0f, -225.0f}, {250.0f, 66.0f}},
                                      ENG_HANDLER(ui, ReplayButtons, Share), kQuietButton),
                               "SHARE")
                          .gameObject();
        // "LINK COPIED" over the SHARE key's face, in its caption's place while it shows.
        eng::Text& shareCaption = caption(*ui.m_Share->getComponent<eng::Button>());
        ui.m_ShareCaption = &shareCaption.gameObject();
        // Relies on button() naming its child "Face". As a child of the face, the notice also
        // disappears whenever the SHARE button is hidden.
        eng::GameObject& face = ui.m_Share->transform().find("Face")->gameObject();
        ui.m_Copied = &localize(label(e, face, "Copied", "LINK COPIED", {kCentre, {0.0f, 0.0f}, {236.0f, 50.0f}}, 26,
                                      eng::TextAnchor::MiddleCenter, Palette::kGold),
                                "LINK_COPIED")
                           .gameObject();
        ui.m_Copied->setActive(false);
        ui.m_Race = &localize(button(e, o, "BtnRaceGhost", "RACE GHOST", {kCentre, {0.0f, -310.0f}, {300.0f, 66.0f}},
                                     ENG_HANDLER(ui, ReplayButtons, Race)),
                              "RACE_GHOST")
                         .gameObject();
        // All three wait hidden for the component to show them.
        for (eng::GameObject* b : {ui.m_Watch, ui.m_Share, ui.m_Race}) b->setActive(false);
    };
}

} // namespace Quarnel::Skyvane::Content
