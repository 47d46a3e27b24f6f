/*
 * Turns the question's buttons into a review link, an exit through the platform helpers, or hiding
 * its own object.
 */
#include "game/ui/rate_question_ui.h"

#include "engine/core/engine.h"
#include "game/ui/platform_actions.h"
#include "game/ui/store_links.h"

namespace Quarnel::Skyvane::UI {

void RateQuestionUI::BtnRate() { openLink(engine(), storeLinks(engine()).rateQuestionReview); }

void RateQuestionUI::BtnExit() { quitApplication(engine()); }

void RateQuestionUI::BtnClose() { gameObject().setActive(false); }

} // namespace Quarnel::Skyvane::UI
