#pragma once
// A local ad network for development and tests, behaving as a real one does: initialisation
// succeeds (or fails); a request answers after a short delay with a response id (or an error);
// showing a loaded video plays a full-screen test video, a countdown the player can close
// early, and reports opened, then rewarded at its end, then closed. Its behaviour is a setting
// (SKYVANE_ADS, engine/ads/ad_settings.h). It draws through the UI module's canvases, so it
// needs no device and runs headless.
#include <optional>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_settings.h"
#include "engine/core/object.h"

namespace eng {

class Text;
class RectTransform;

class LocalAdNetwork final : public AdNetwork {
public:
    static constexpr const char* kName = "LocalTestNetwork";
    static constexpr float kInitDelay = 0.3f;
    static constexpr float kRequestDelay = 0.5f;
    static constexpr float kVideoSeconds = 5.0f;
    // With close-early, the viewer closes the video this long after it opened.
    static constexpr float kCloseEarlyAfter = 1.0f;

    explicit LocalAdNetwork(LocalAdBehaviour behaviour = LocalAdBehaviour::Reward) : behaviour(behaviour) {}

    LocalAdBehaviour behaviour;

    void initialize(const Component& target, std::string_view appKey,
                    std::function<void(std::string_view network)> onSuccess,
                    std::function<void(const AdInitError&)> onFailure) override;
    void requestRewardedVideo(const Component& target, std::string_view zoneId,
                              std::function<void(const AdRecord&)> onResponse,
                              std::function<void(const AdRequestError&)> onError) override;
    void showRewardedVideo(const Component& target, std::string_view responseId,
                           RewardedVideoCallbacks callbacks) override;
    void hideBanner() override { bannerHidden_ = true; }

    bool initialized() const { return initialized_; }
    bool bannerHidden() const { return bannerHidden_; }
    // A video is on screen (from the frame end after the show call until it closes).
    bool showing() const { return showing_.has_value() && showing_->overlay; }
    // Closes the video on screen as its close button does: no reward unless it had ended.
    void closeVideo();

    void sceneUnloading(Engine& engine) override;
    // The back key while a video is asked for or on screen is the video's, as on a phone: it
    // reaches nothing beneath (no screen the video plays over closes) and does not cut it short.
    void frameBegin(Engine& engine) override;

protected:
    void advance(Engine& engine) override;

private:
    struct Video {
        Ref<const Component> target;
        AdRecord record;
        RewardedVideoCallbacks callbacks;
        double started = 0.0;
        Ref<GameObject> overlay;
        Text* countdown = nullptr;
        RectTransform* progress = nullptr;
        bool closeRequested = false;
    };
    void open(Engine& engine, Video& v);
    void finish(bool rewarded);

    std::optional<Video> showing_;
    std::vector<AdRecord> loaded_;
    int nextResponse_ = 1;
    bool initialized_ = false;
    bool initPending_ = false;
    bool bannerHidden_ = false;
};

class Engine;

// Adds the network the settings ask for (the local test network, or none for
// SKYVANE_ADS=none) and registers it as the engine's AdNetwork.
AdNetwork& addAdNetwork(Engine& engine, const AdSettings& settings);
LocalAdNetwork& addLocalAdNetwork(Engine& engine, LocalAdBehaviour behaviour = LocalAdBehaviour::Reward);

} // namespace eng
