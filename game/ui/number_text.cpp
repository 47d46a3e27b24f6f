/*
 * Formats integers in a stack buffer and passes the digits on as a string append or a widget text.
 */
#include "game/ui/number_text.h"

#include <charconv>

#include "engine/ui/text.h"

namespace Quarnel::Skyvane::UI {

void appendInt(std::string& out, int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so 16 suffice and r.ec needs no
    // test.
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, r.ptr);
}

void writeInt(eng::Text* widget, int value) {
    if (!widget) return;
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    widget->setText(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

} // namespace Quarnel::Skyvane::UI
