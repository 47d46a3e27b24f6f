#pragma once
// Stops its object's drawing when the scene starts; the object stays active.
#include "engine/core/component.h"

class InvisibleAtStart : public eng::Component {
public:
    void start() override;
};
