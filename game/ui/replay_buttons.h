#pragma once
// The lose screen's replay buttons: WATCH REPLAY plays the run on screen again, SHARE (where
// the page can share) puts it in a link, RACE GHOST (after a run that came in a link) rides
// its stage against it. Shown only when there is a run to act on. A link copied (where the page
// has no share sheet) says so on the SHARE button for a moment.
#include <functional>
#include <span>

#include "engine/core/component.h"

namespace Quarnel::Skyvane::UI {

class ReplayButtons : public eng::Component {
public:
    eng::GameObject* m_Watch = nullptr;
    eng::GameObject* m_Share = nullptr;
    eng::GameObject* m_Race = nullptr;
    // On the SHARE button: its caption, and "LINK COPIED" shown in its place after a copy.
    eng::GameObject* m_ShareCaption = nullptr;
    eng::GameObject* m_Copied = nullptr;
    static constexpr float kCopiedSeconds = 2.5f;
    // Makes the buttons (and sets the fields above) when the screen is first shown, so a run
    // has the same objects as ever until it is lost.
    std::function<void(ReplayButtons&)> Build;

    void start() override;
    void update() override;
    std::span<const eng::Message> messages() const override;

    void WatchReplay();
    void Share();
    void Race();
    void HideCopied();
};

} // namespace Quarnel::Skyvane::UI
