#pragma once
// On the run's screen root: tells the engine's away hold whether the run on show would go on
// without the player (the opening and the ride itself; not a lost run, whose screens wait
// anyway), and shows the "tap to continue" screen while the run is held.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class HoldPrompt : public eng::Component {
public:
    // The prompt: hidden but while the run is held.
    eng::Ref<eng::GameObject> Screen;

    void update() override;
    void onDestroy() override;
};
