// SHARE on the lose screen, tapped where it is drawn: a copied link says so on the button, in the
// player's language, for a moment; the share sheet is its own sign and gets no word.
#include <string>

#include "../ui/ui_fixture.h"
#include "engine/i18n/localization.h"
#include "engine/ui/ui.h"
#include "game/localization/languages.h"
#include "game/ui/replay_buttons.h"
#include "replay_fixture.h"

using Quarnel::Skyvane::Replay::Shared;

namespace {

// The hook counts its calls and returns whatever answer holds at that moment, so a test picks the
// outcome by setting answer before the tap.
struct ShareFixture : ReplayFixture {
    int shares = 0;
    Shared answer = Shared::Copied;

    void SetUp() override {
        ReplayFixture::SetUp();
        director->shareLink = [this](const std::string& link) {
            ++shares;
            EXPECT_FALSE(link.empty());
            return answer;
        };
    }
    bool drawn(const std::string& text) const { return engine->module<eng::UI>().findText(text) != nullptr; }
};

TEST_F(ShareFixture, ACopiedLinkSaysLinkCopiedOnTheShareButtonInEitherLanguage) {
    auto& l10n = engine->module<eng::Localization>();
    for (const eng::Language language : {Quarnel::Skyvane::Languages::EN, Quarnel::Skyvane::Languages::FA}) {
        ASSERT_TRUE(l10n.switchLanguage(language));
        loseARun();
        engine->runFrames(2);
        const std::string copied = l10n.text("LINK_COPIED");
        const std::string share = l10n.text("SHARE");
        // Searching back from position 0 can match only at the very start, so npos means the text
        // lacks the missing-entry prefix. Otherwise the checks below could pass on a placeholder.
        ASSERT_EQ(copied.rfind(eng::Localization::kMissingPrefix, 0), std::string::npos);
        EXPECT_FALSE(drawn(copied));
        // shares runs on over both languages, so the tap is measured against the count just before
        // it.
        const int before = shares;
        ASSERT_TRUE(ui_test::tapButton(*engine, "ReplayButtons.Share")) << eng::languageCode(language);
        EXPECT_EQ(shares, before + 1);
        EXPECT_TRUE(drawn(copied)) << eng::languageCode(language);
        EXPECT_FALSE(drawn(share)) << "in the caption's place";
        // Seconds become frames at 60 a second. The five extra cover the fraction the cast drops
        // and put the check past the end of the notice.
        engine->runFrames(static_cast<int>(Quarnel::Skyvane::UI::ReplayButtons::kCopiedSeconds * 60.0f) + 5);
        EXPECT_FALSE(drawn(copied));
        EXPECT_TRUE(drawn(share));
    }
}

TEST_F(ShareFixture, TheShareSheetOrAFailureSaysNothingCopied) {
    for (const Shared outcome : {Shared::Sheet, Shared::Failed}) {
        answer = outcome;
        loseARun();
        engine->runFrames(2);
        ASSERT_TRUE(ui_test::tapButton(*engine, "ReplayButtons.Share"));
        EXPECT_FALSE(drawn("LINK COPIED")) << static_cast<int>(outcome);
        // The caption still being drawn shows that the button is on screen, so the missing notice
        // is not just a missing screen.
        EXPECT_TRUE(drawn("SHARE"));
    }
}

} // namespace
