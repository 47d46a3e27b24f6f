#include "store_notice.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/gui.h"

namespace skyvane {

void StoreNoticeBanner::guiBegin(eng::Engine& engine) {
    eng::Storage* storage = engine.findModule<eng::Storage>();
    const eng::StoreNotice notice = storage ? storage->store().notice() : eng::StoreNotice::None;
    if (notice == eng::StoreNotice::None) return;
    const float w = static_cast<float>(eng::gui::screenWidth());
    const float h = static_cast<float>(eng::gui::screenHeight());
    const float bar = std::max(24.0f, std::min(w, h) * 0.045f);
    // Over everything the screens draw, and out of their way at the top edge.
    eng::gui::setDepth(-1000);
    eng::gui::setColor({0.0f, 0.0f, 0.0f, 0.7f});
    eng::gui::fill({0.0f, 0.0f, w, bar});
    eng::gui::setColor({1.0f, 0.8f, 0.3f, 1.0f});
    eng::gui::setFontSize(bar * 0.55f);
    eng::gui::setAlignment(eng::TextAnchor::MiddleCenter);
    eng::gui::label({0.0f, 0.0f, w, bar}, eng::storeNoticeText(notice));
    // What the screens' own drawing starts from.
    eng::gui::setDepth(0);
    eng::gui::setColor({1.0f, 1.0f, 1.0f, 1.0f});
    eng::gui::setFontSize(0.0f);
    eng::gui::setAlignment(eng::TextAnchor::UpperLeft);
}

} // namespace skyvane
