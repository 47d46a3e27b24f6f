#include "game/ui/number_text.h"

#include <charconv>

#include "engine/ui/text.h"

namespace Quarnel::Skyvane::UI {

void appendInt(std::string& out, int value) {
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, r.ptr);
}

void writeInt(eng::Text* widget, std::string& buffer, int value) {
    if (!widget) return;
    buffer.clear();
    appendInt(buffer, value);
    widget->setText(buffer);
}

} // namespace Quarnel::Skyvane::UI
