/*
 * Loads the scene named by m_NextSceneName when the message bound in its table arrives.
 */
#include "game/menu/splash_screen_control.h"

#include "engine/core/engine.h"

void SplashScreenControl::LoadNextScene() { engine().loadScene(m_NextSceneName); }

std::span<const eng::Message> SplashScreenControl::messages() const {
    static constexpr eng::Message kMessages[] = {eng::message<&SplashScreenControl::LoadNextScene>("LoadNextScene")};
    return kMessages;
}
