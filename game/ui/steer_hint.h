#pragma once
// The controls, shown to a new rider from the moment steering works (the run proper; the
// opening steers nothing) until the first steer: hold the left or right half of the screen
// (arrow keys on a keyboard). Once the rider has steered in a run the hint is not shown
// again; that is remembered in the store under a key of its own, which an older store lacks
// (read as not yet steered).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Quarnel::Skyvane::UI {

class SteerHint : public eng::Component {
public:
    static constexpr const char* SteeredKey = "HasSteered";

    // The hint's screen: shown in the run proper until the rider has steered.
    eng::Ref<eng::GameObject> Hint;

    void start() override;
    void update() override;

private:
    bool steered_ = false;
};

} // namespace Quarnel::Skyvane::UI
