/*
 * Gives a touch phase its name as text; a value outside the enum falls past the switch to the
 * final return.
 */
#include "engine/input/touch.h"

namespace eng {

std::string_view touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "";
}

} // namespace eng
