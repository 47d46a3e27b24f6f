/*
 * Draws a one-line bar at the top of the screen while the store reports a notice, and supplies the
 * sentence for it. guiBegin asks the store for its notice each time and draws nothing for None;
 * otherwise it draws the cached sentence, which is refreshed through storeNoticeSentence when the
 * notice or the language has changed.
 */
#include "store_notice.h"

#include <algorithm>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/i18n/localization.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/gui.h"

namespace skyvane {

namespace {
// The language sheets' key of each notice's sentence; the store's own English text stands in
// where a sheet lacks it.
constexpr const char* kSentenceKeys[] = {"",
                                           "STORE_RETRYING",
                                           "STORE_MEMORY_ONLY",
                                           "STORE_OTHER_INSTANCE",
                                           "STORE_OTHER_TAB",
                                           "STORE_DAMAGED"};
// The table is indexed by the notice's value, so a notice added without a key stops the build here
// instead of reading past the end.
static_assert(std::size(kSentenceKeys) == static_cast<std::size_t>(eng::StoreNotice::Count));
} // namespace

std::string storeNoticeSentence(eng::Engine& engine, eng::StoreNotice notice) {
    if (notice == eng::StoreNotice::None) return {};
    if (eng::Localization* localization = engine.findModule<eng::Localization>()) {
        std::string text = localization->text(kSentenceKeys[static_cast<std::size_t>(notice)]);
        // A text that starts with kMissingPrefix marks a key the sheet lacks, so it falls through
        // to the store's own text.
        if (!text.empty() && text.rfind(eng::Localization::kMissingPrefix, 0) != 0) return text;
    }
    return eng::storeNoticeText(notice);
}

const std::string& StoreNoticeBanner::sentence(eng::Engine& engine, eng::StoreNotice notice) {
    eng::Localization* localization = engine.findModule<eng::Localization>();
    // -1 stands for no Localization module, so the cache still works without one.
    const int language = localization ? static_cast<int>(localization->currentLanguage()) : -1;
    if (notice == shownNotice_ && language == shownLanguage_) return sentence_;
    shownNotice_ = notice;
    shownLanguage_ = language;
    sentence_ = storeNoticeSentence(engine, notice);
    return sentence_;
}

void StoreNoticeBanner::guiBegin(eng::Engine& engine) {
    eng::Storage* storage = engine.findModule<eng::Storage>();
    const eng::StoreNotice notice = storage ? storage->store().notice() : eng::StoreNotice::None;
    if (notice == eng::StoreNotice::None) return;
    const float w = static_cast<float>(eng::gui::screenWidth());
    const float h = static_cast<float>(eng::gui::screenHeight());
    // The bar is 4.5% of the shorter side, but at least 24: 1280x720 gives 32.4, while a shorter
    // side of 400 would give 18 and gets 24.
    const float bar = std::max(24.0f, std::min(w, h) * 0.045f);
    // Over everything the screens draw, and out of their way at the top edge.
    eng::gui::setDepth(-1000);
    eng::gui::setColor({0.0f, 0.0f, 0.0f, 0.7f});
    eng::gui::fill({0.0f, 0.0f, w, bar});
    eng::gui::setColor({1.0f, 0.8f, 0.3f, 1.0f});
    eng::gui::setFontSize(bar * 0.55f);
    eng::gui::setAlignment(eng::TextAnchor::MiddleCenter);
    eng::gui::label({0.0f, 0.0f, w, bar}, sentence(engine, notice));
    // What the screens' own drawing starts from.
    eng::gui::setDepth(0);
    eng::gui::setColor({1.0f, 1.0f, 1.0f, 1.0f});
    eng::gui::setFontSize(0.0f);
    eng::gui::setAlignment(eng::TextAnchor::UpperLeft);
}

} // namespace skyvane
