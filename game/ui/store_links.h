#pragma once
// The links the menus hand to the platform. Their values are settings of the content, one
// place (content/settings.h), listed in docs/screens.md.
#include <string>

namespace Quarnel::Skyvane::UI {

struct StoreLinks {
    // The main menu's rate button: the game's review page in the store app.
    std::string mainMenuRate;
    // The rate question's review button.
    std::string rateQuestionReview;
    // The start screen's other-products button: the maker's developer page.
    std::string otherProducts;
};

} // namespace Quarnel::Skyvane::UI
