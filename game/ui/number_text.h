#pragma once
// Numbers into screen texts without a temporary string, so a steady frame allocates nothing.
#include <string>

namespace eng {
class Text;
}

namespace Quarnel::Skyvane::UI {

// Appends `value` in decimal.
void appendInt(std::string& out, int value);
// Shows `value` alone in `widget` (null: nothing); the widget's text keeps its capacity.
void writeInt(eng::Text* widget, int value);

} // namespace Quarnel::Skyvane::UI
