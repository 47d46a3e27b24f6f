#pragma once
// The advertising network as the game sees it: initialise with an application key, request a
// rewarded video for a zone, show it, hide the standard banner. Every answer comes later
// through a callback, delivered on the main thread between frames (at the end of the frame it
// became due in); a callback whose target component is gone by then is dropped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/module.h"
#include "engine/core/ref.h"

namespace eng {

class Component;

// A loaded (or showing) video: its response id and the zone it was requested for.
struct AdRecord {
    std::string responseId;
    std::string zoneId;
};

struct AdRequestError {
    std::string zoneId;
    std::string message;
};

struct AdShowError {
    std::string responseId;
    std::string zoneId;
    std::string errorMessage;
};

struct AdInitError {
    std::string networks; // the ad networks concerned
    std::string message;
    // "networks: message"
    std::string text() const;
};

struct RewardedVideoCallbacks {
    std::function<void(const AdRecord&)> opened;
    std::function<void(const AdRecord&)> rewarded;
    std::function<void(const AdRecord&)> closed;
    std::function<void(const AdShowError&)> error;
};

class AdNetwork : public Module {
public:
    // Success is given the ad network's name.
    virtual void initialize(const Component& target, std::string_view appKey,
                            std::function<void(std::string_view network)> onSuccess,
                            std::function<void(const AdInitError&)> onFailure) = 0;
    virtual void requestRewardedVideo(const Component& target, std::string_view zoneId,
                                      std::function<void(const AdRecord&)> onResponse,
                                      std::function<void(const AdRequestError&)> onError) = 0;
    virtual void showRewardedVideo(const Component& target, std::string_view responseId,
                                   RewardedVideoCallbacks callbacks) = 0;
    virtual void hideBanner() = 0;

    // Delivers the callbacks that are due.
    void frameEnd(Engine& engine) override;
    // Callbacks waiting for delivery.
    std::size_t pendingCallbacks() const { return queue_.size(); }

protected:
    // Calls `call` at the first frame end at least `delay` seconds of run time from the last
    // frame seen, unless `target` is gone by then.
    void post(const Component& target, float delay, std::function<void()> call);
    // Run time of the last frame end (0 before the first).
    double now() const { return now_; }
    // Called at every frame end before delivery, with the run time.
    virtual void advance(Engine& /*engine*/) {}

private:
    struct Pending {
        Ref<const Component> target;
        double due = 0.0;
        std::function<void()> call;
    };
    std::vector<Pending> queue_;
    std::vector<Pending> due_; // scratch
    double now_ = 0.0;
};

// No network at all: initialisation fails, requests and shows report errors.
class NullAdNetwork final : public AdNetwork {
public:
    void initialize(const Component& target, std::string_view appKey,
                    std::function<void(std::string_view network)> onSuccess,
                    std::function<void(const AdInitError&)> onFailure) override;
    void requestRewardedVideo(const Component& target, std::string_view zoneId,
                              std::function<void(const AdRecord&)> onResponse,
                              std::function<void(const AdRequestError&)> onError) override;
    void showRewardedVideo(const Component& target, std::string_view responseId,
                           RewardedVideoCallbacks callbacks) override;
    void hideBanner() override {}
};

} // namespace eng
