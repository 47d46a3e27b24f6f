/*
 * Turns the state of the replay director into button visibility and passes presses on to it. Each
 * update decides afresh which buttons show, and each press looks the director up again, so without
 * one the buttons hide and a press starts nothing. After a copied link the caption and its notice
 * trade places until the delayed HideCopied swaps them back.
 */
#include "game/ui/replay_buttons.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/audio/sound_gallery.h"
#include "game/replay/replay_director.h"

namespace Quarnel::Skyvane::UI {

namespace {
using Quarnel::Skyvane::Replay::ReplayDirector;

void show(eng::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->setActive(shown);
}
} // namespace

void ReplayButtons::start() {
    if (Build) Build(*this);
    // Dropping the builder frees what it captured, and waits until the call has returned.
    Build = nullptr;
}

void ReplayButtons::update() {
    const ReplayDirector* d = engine().findModule<ReplayDirector>();
    const bool run = d && d->shownRun() && !d->playing();
    // While a replay plays, run is false and all three buttons hide.
    show(m_Watch, run);
    show(m_Share, run && d->shareLink);
    show(m_Race, run && d->shownRunShared());
}

void ReplayButtons::WatchReplay() {
    SoundGallery::PlaySound("Button1");
    ReplayDirector* d = engine().findModule<ReplayDirector>();
    if (!d || !d->shownRun()) return;
    if (d->shownRunShared()) d->playShared(*d->shownRun());
    else d->play(*d->shownRun());
}

std::span<const eng::Message> ReplayButtons::messages() const {
    static constexpr eng::Message kMessages[] = {eng::message<&ReplayButtons::HideCopied>("HideCopied")};
    return kMessages;
}

void ReplayButtons::Share() {
    SoundGallery::PlaySound("Button1");
    ReplayDirector* d = engine().findModule<ReplayDirector>();
    const Replay::Shared outcome = d ? d->shareShown() : Replay::Shared::Failed;
    if (outcome == Replay::Shared::Failed) eng::logWarning("replay: this run could not be shared");
    if (outcome != Replay::Shared::Copied) return;
    // The share sheet is its own sign; a copy is silent, so the button says it.
    show(m_ShareCaption, false);
    show(m_Copied, true);
    // The delayed call goes by name, so this string must match the entry in messages().
    invoke("HideCopied", kCopiedSeconds);
}

void ReplayButtons::HideCopied() {
    show(m_Copied, false);
    show(m_ShareCaption, true);
}

void ReplayButtons::Race() {
    SoundGallery::PlaySound("Button1");
    if (ReplayDirector* d = engine().findModule<ReplayDirector>()) d->raceShown();
}

} // namespace Quarnel::Skyvane::UI
