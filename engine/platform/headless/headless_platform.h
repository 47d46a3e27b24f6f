#pragma once
// The platform without a device, for tests and `--headless` runs.
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace eng {

// No device: links are logged and recorded for tests, the network state is a setting that
// starts as SKYVANE_NETWORK says, and a quit the game asks for ends the engine's loop at the
// end of that frame.
class HeadlessPlatform final : public Platform {
public:
    Reachability reachabilitySetting = reachabilityFromEnvironment();
    std::string dataDir;
    std::string deviceLanguageSetting; // none by default, so runs do not depend on the machine
    std::vector<std::string> openedUrls;
    bool reducedMotionSetting = reducedMotionFromEnvironment();

    Reachability reachability() const override { return reachabilitySetting; }
    bool openUrl(std::string_view url) override;
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    std::string dataDirectory() const override { return dataDir; }
    std::string deviceLanguage() const override { return deviceLanguageSetting; }
    bool prefersReducedMotion() const override { return reducedMotionSetting; }

    void frameEnd(Engine& engine) override;

private:
    bool quit_ = false;
};

} // namespace eng
