#pragma once
// The menu scene's camera: circles the current bike once every 24 s, rising, falling and
// breathing in and out, always looking at it.
#include "engine/core/component.h"

class MainMenuCamera : public eng::Component {
public:
    static MainMenuCamera* CurrentCamera;

    float angle = 0.0f; // degrees
    float Arc1 = 0.0f;  // seconds
    bool SideView = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
};
