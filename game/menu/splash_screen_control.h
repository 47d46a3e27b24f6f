#pragma once
// Hands the splash over to the next scene when the splash's animation calls LoadNextScene.
#include <span>
#include <string>

#include "engine/core/component.h"

class SplashScreenControl : public eng::Component {
public:
    std::string m_NextSceneName;

    void LoadNextScene();
    std::span<const eng::Message> messages() const override;
};
