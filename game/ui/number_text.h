#pragma once
// Numbers into screen texts, through a buffer the screen keeps, so a steady frame allocates nothing.
#include <string>

namespace eng {
class Text;
}

namespace Quarnel::Skyvane::UI {

// Appends `value` in decimal.
void appendInt(std::string& out, int value);
// Shows `value` alone in `widget`, when there is one.
void writeInt(eng::Text* widget, std::string& buffer, int value);

} // namespace Quarnel::Skyvane::UI
