#pragma once
// The game's settings: values a publisher changes without touching behaviour. The README lists
// them. Links go to the platform's open-a-link call as they stand, never through a shell.
namespace Quarnel::Skyvane::Content::Settings {

// Main menu rate button: the game's review page in the store app.
inline constexpr const char* kMainMenuRateLink = "market://comment?id=com.quarnel.skyvane";
// The rate question's review button.
inline constexpr const char* kRateQuestionReviewLink = "market://comment?q=com.quarnel.skyvane";
// The start screen's other-products button: the maker's developer page.
inline constexpr const char* kOtherProductsLink = "https://play.google.com/store/apps/developer?id=Quarnel";

} // namespace Quarnel::Skyvane::Content::Settings
