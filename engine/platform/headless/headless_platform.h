#pragma once
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace eng {

// No device: links and quits are recorded for tests, the network state is a setting.
class HeadlessPlatform final : public Platform {
public:
    Reachability reachabilitySetting = Reachability::NotReachable;
    std::string dataDir;
    std::string deviceLanguageSetting; // none by default, so runs do not depend on the machine
    std::vector<std::string> openedUrls;

    Reachability reachability() const override { return reachabilitySetting; }
    bool openUrl(std::string_view url) override {
        openedUrls.emplace_back(url);
        return true;
    }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    std::string dataDirectory() const override { return dataDir; }
    std::string deviceLanguage() const override { return deviceLanguageSetting; }

private:
    bool quit_ = false;
};

} // namespace eng
