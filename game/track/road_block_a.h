#pragma once
// Road blocks.
#include "engine/core/component.h"

// A road block: it only travels; the bike tests contact with it.
class RoadBlockA : public eng::Component {
public:
    void update() override;

private:
    bool warned_ = false;
};
