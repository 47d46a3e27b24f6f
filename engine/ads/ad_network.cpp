#include "engine/ads/ad_network.h"

#include <utility>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace eng {

std::string AdInitError::text() const { return networks + ": " + message; }

void AdNetwork::post(const Component& target, float delay, std::function<void()> call) {
    queue_.push_back(Pending{Ref<const Component>(&target), now_ + delay, std::move(call)});
}

void AdNetwork::frameEnd(Engine& engine) {
    now_ = engine.time().time;
    advance(engine);
    // A callback may post more (a response that shows at once); those wait for their own turn,
    // so take the due ones out first, in the order they were posted.
    due_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (queue_[i].due <= now_) due_.push_back(std::move(queue_[i]));
        // No self-move: a moved-onto-itself std::function may come out empty (libc++ does so).
        else if (kept++ != i) queue_[kept - 1] = std::move(queue_[i]);
    }
    queue_.resize(kept);
    for (Pending& p : due_) {
        if (p.target.get() && p.call) p.call();
    }
    due_.clear();
}

namespace {
constexpr const char* kNoNetwork = "no ad network in this build";
constexpr float kAnswerDelay = 0.1f;
} // namespace

void NullAdNetwork::initialize(const Component& target, std::string_view,
                               std::function<void(std::string_view)>,
                               std::function<void(const AdInitError&)> onFailure) {
    post(target, kAnswerDelay, [f = std::move(onFailure)] {
        if (f) f(AdInitError{"none", kNoNetwork});
    });
}

void NullAdNetwork::requestRewardedVideo(const Component& target, std::string_view zoneId,
                                         std::function<void(const AdRecord&)>,
                                         std::function<void(const AdRequestError&)> onError) {
    post(target, kAnswerDelay, [f = std::move(onError), zone = std::string(zoneId)] {
        if (f) f(AdRequestError{zone, kNoNetwork});
    });
}

void NullAdNetwork::showRewardedVideo(const Component& target, std::string_view responseId,
                                      RewardedVideoCallbacks callbacks) {
    post(target, kAnswerDelay, [f = std::move(callbacks.error), id = std::string(responseId)] {
        if (f) f(AdShowError{id, "", kNoNetwork});
    });
}

} // namespace eng
