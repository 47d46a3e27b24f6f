#pragma once
// A one-line banner over every screen while progress is not reaching storage (the store's
// notice): the player is told once per look, not left to find 0 gold at the next start.
#include <string>

#include "engine/core/module.h"
#include "engine/storage/key_value_store.h"

namespace skyvane {

// The notice's sentence as the banner shows it: from the player's language sheet, the store's
// own English where the sheet lacks it; empty for None.
std::string storeNoticeSentence(eng::Engine& engine, eng::StoreNotice notice);

class StoreNoticeBanner final : public eng::Module {
public:
    // Right after the UI opens the immediate-mode pass, so screens draw as they would without it.
    void guiBegin(eng::Engine& engine) override;

private:
    // The sentence in the player's language, looked up when the notice or the language changes.
    const std::string& sentence(eng::Engine& engine, eng::StoreNotice notice);

    eng::StoreNotice shownNotice_ = eng::StoreNotice::None;
    int shownLanguage_ = -1;
    std::string sentence_;
};

} // namespace skyvane
