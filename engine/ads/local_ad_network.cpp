/*
 * Acts out an ad network inside the engine, sending its answers through the base class's post(),
 * so callbacks run at a frame end and not inside the call that asked. A successful request puts a
 * record in loaded_; showing it moves that record into showing_, which holds the one current
 * video. From then on advance() drives the video at each frame end: open() builds the overlay,
 * later calls update it, and finish() removes it and posts the outcome. Requests succeed only
 * after initialize() has accepted a key, though its answer need not have arrived yet.
 */
#include "engine/ads/local_ad_network.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

// Above every screen of the game.
constexpr int kOverlaySortOrder = 30000;

// Videos come over the same network the game asks about; without a platform there is no
// one to ask, and the local network serves.
bool reachable(Engine& engine) {
    const Platform* platform = engine.findModule<Platform>();
    return !platform || platform->reachability() != Reachability::NotReachable;
}

// A well-formed key is 70 lower-case letters; the key itself is never written anywhere.
bool wellFormedKey(std::string_view key) {
    return key.size() == 70 && std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

GameObject& child(Engine& e, GameObject& parent, const char* name) { return e.createObject(name, &parent.transform()); }

// Anchor and pivot are the same point, so the offset runs from a point of the parent to the same
// point of the object: {1, 1} with {-24, -24} puts the close button's top right corner 24 units
// inside the screen's.
RectTransform& placed(GameObject& o, Vec2 anchor, Vec2 offset, Vec2 size) {
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.pivot = anchor;
    r.anchoredPosition = offset;
    r.sizeDelta = size;
    return r;
}

Text& caption(GameObject& o, std::string_view text, int size) {
    auto& t = o.addComponent<Text>(text);
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    return t;
}

} // namespace

void LocalAdNetwork::initialize(const Component& target, std::string_view appKey,
                                std::function<void(std::string_view)> onSuccess,
                                std::function<void(const AdInitError&)> onFailure) {
    std::string problem;
    if (behaviour == LocalAdBehaviour::InitFail) problem = "initialisation refused (test setting init-fail)";
    else if (!wellFormedKey(appKey)) problem = "the application key is not a valid key";
    // Set at the call, not at the answer, so a request made during the 0.3 s wait is accepted. Its
    // own 0.5 s delay then brings its answer after this one.
    initPending_ = problem.empty();
    post(target, kInitDelay, [this, problem, ok = std::move(onSuccess), fail = std::move(onFailure)] {
        if (problem.empty()) {
            initialized_ = true;
            if (ok) ok(kName);
        } else if (fail) {
            fail(AdInitError{kName, problem});
        }
    });
}

void LocalAdNetwork::requestRewardedVideo(const Component& target, std::string_view zoneId,
                                          std::function<void(const AdRecord&)> onResponse,
                                          std::function<void(const AdRequestError&)> onError) {
    // The outcome is settled here, at the call; losing the network during the delay does not
    // change the answer.
    std::string problem;
    if (!initialized_ && !initPending_) problem = "the ad network is not initialised";
    else if (zoneId.empty()) problem = "no zone id was given";
    else if (!reachable(target.engine())) problem = "the network is not reachable";
    else if (behaviour == LocalAdBehaviour::RequestError) problem = "no video is available (test setting request-error)";
    // Only an accepted request uses up a number: the first gets "local-1", the next "local-2",
    // while a refused one carries an empty id.
    AdRecord record{problem.empty() ? "local-" + std::to_string(nextResponse_++) : "", std::string(zoneId)};
    post(target, kRequestDelay, [this, problem, record, ok = std::move(onResponse), fail = std::move(onError)] {
        if (!problem.empty()) {
            if (fail) fail(AdRequestError{record.zoneId, problem});
            return;
        }
        // Stored before the callback runs, so `ok` can show the video at once. If the target has
        // gone, the whole call is dropped and nothing is loaded.
        loaded_.push_back(record);
        if (ok) ok(record);
    });
}

void LocalAdNetwork::showRewardedVideo(const Component& target, std::string_view responseId,
                                       RewardedVideoCallbacks callbacks) {
    const auto it = std::find_if(loaded_.begin(), loaded_.end(),
                                 [&](const AdRecord& r) { return r.responseId == responseId; });
    std::string problem;
    // The unknown id is tested first, and the error below reads the zone through `it` only when a
    // record was found.
    if (it == loaded_.end()) problem = "no loaded video has this response id";
    else if (showing_) problem = "another video is showing";
    else if (behaviour == LocalAdBehaviour::ShowError) problem = "the video could not be played (test setting show-error)";
    if (!problem.empty()) {
        AdShowError error{std::string(responseId), it == loaded_.end() ? "" : it->zoneId, problem};
        post(target, 0.0f, [f = std::move(callbacks.error), error] {
            if (f) f(error);
        });
        // A refused show leaves its record in loaded_, so the same response id can be tried again.
        return;
    }
    // A response plays once.
    Video v;
    v.target = Ref<const Component>(&target);
    // Copied before the erase below, which invalidates `it`.
    v.record = *it;
    v.callbacks = std::move(callbacks);
    loaded_.erase(it);
    showing_ = std::move(v);
}

// Only raises a flag, so the overlay is not destroyed from within its own button's click;
// advance() acts on it at the next frame end. A close asked for before the overlay exists is kept,
// and the video opens for one frame before it ends.
void LocalAdNetwork::closeVideo() {
    if (showing_) showing_->closeRequested = true;
}

// Expects a live target, which advance() has just checked. The overlay reference is set last and
// marks the video as open.
void LocalAdNetwork::open(Engine& e, Video& v) {
    v.started = now();
    GameObject& root = e.createObject("AdVideo");
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortOrder = kOverlaySortOrder;
    // Takes every touch, so nothing under the video is pressed while it plays.
    canvas.modal = true;
    GameObject& screen = child(e, root, "Screen");
    screen.addComponent<RectTransform>().stretch();
    screen.addComponent<Image>().color = Color{0.02f, 0.02f, 0.05f, 0.97f};
    GameObject& title = child(e, screen, "Title");
    placed(title, {0.5f, 0.6f}, {0.0f, 0.0f}, {1000.0f, 80.0f});
    caption(title, "TEST VIDEO", 64);
    GameObject& count = child(e, screen, "Countdown");
    placed(count, {0.5f, 0.45f}, {0.0f, 0.0f}, {1000.0f, 60.0f});
    v.countdown = &caption(count, "", 36);
    GameObject& bar = child(e, screen, "Progress");
    // Anchored at the bottom left with no width; advance() widens it to the right as the video
    // plays.
    v.progress = &placed(bar, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 12.0f});
    bar.addComponent<Image>().color = Color{1.0f, 0.78f, 0.15f, 1.0f};
    GameObject& close = child(e, screen, "Close");
    placed(close, {1.0f, 1.0f}, {-24.0f, -24.0f}, {160.0f, 64.0f});
    close.addComponent<Image>().color = Color{0.25f, 0.25f, 0.30f, 0.9f};
    close.addComponent<Button>().bind(ClickHandler{[this] { closeVideo(); }, "AdVideo.Close"});
    GameObject& closeLabel = child(e, close, "Label");
    closeLabel.addComponent<RectTransform>().stretch();
    caption(closeLabel, "CLOSE", 30);
    v.overlay = Ref<GameObject>(&root);
    // Posted with no delay from within advance(), which runs before delivery, so `opened` is
    // called at this same frame end.
    post(*v.target.get(), 0.0f, [f = v.callbacks.opened, r = v.record] {
        if (f) f(r);
    });
}

void LocalAdNetwork::finish(bool rewarded) {
    // Moved out and cleared first, so by the time the callbacks run no video is showing and they
    // may start another.
    Video v = std::move(*showing_);
    showing_.reset();
    if (GameObject* o = v.overlay.get()) o->engine().destroy(*o);
    const Component* target = v.target.get();
    // With the asker gone the overlay is still removed, but there is no one to post to.
    if (!target) return;
    // `rewarded` is posted before `closed`; both fall due together and the queue keeps posting
    // order, so the reward is reported first.
    if (rewarded) {
        post(*target, 0.0f, [f = v.callbacks.rewarded, r = v.record] {
            if (f) f(r);
        });
    }
    post(*target, 0.0f, [f = v.callbacks.closed, r = v.record] {
        if (f) f(r);
    });
}

void LocalAdNetwork::advance(Engine& engine) {
    if (!showing_) return;
    Video& v = *showing_;
    // No overlay yet means the show call came since the last frame end. Opening takes this whole
    // turn, so timing and the countdown text start at the next one.
    if (!v.overlay) {
        if (!v.target.get()) {
            showing_.reset(); // whoever asked is gone: nothing to play for
            return;
        }
        open(engine, v);
        return;
    }
    const float elapsed = static_cast<float>(now() - v.started);
    if (v.closeRequested || (behaviour == LocalAdBehaviour::CloseEarly && elapsed >= kCloseEarlyAfter)) {
        finish(false);
        return;
    }
    if (elapsed >= kVideoSeconds) {
        finish(true);
        return;
    }
    // Rounded up so that the count never reads 0 while the video plays: at 1.2 s, 3.8 s remain and
    // it shows 4, with the bar at 1280 * 1.2 / 5 = 307.2 units.
    const int left = static_cast<int>(std::ceil(kVideoSeconds - elapsed));
    if (v.countdown) v.countdown->setText("Reward in " + std::to_string(left) + " s");
    if (v.progress) v.progress->sizeDelta.x = 1280.0f * elapsed / kVideoSeconds;
}

void LocalAdNetwork::frameBegin(Engine& engine) {
    // Tests showing_ itself, not showing(), so the key is already taken between the show call and
    // the overlay's opening.
    if (!showing_) return;
    if (Input* input = engine.findModule<Input>(); input && input->getKeyDown(Key::Escape)) {
        input->swallowKey(Key::Escape);
    }
}

// The callbacks posted here wait for the next frame end and are lost if their target goes with the
// scene. A video that had not opened is dropped without a callback, its response already spent.
void LocalAdNetwork::sceneUnloading(Engine&) {
    // The overlay goes with the scene's objects; a video cut off by a load is a closed one.
    if (showing_ && showing_->overlay) finish(false);
    else showing_.reset();
}

LocalAdNetwork& addLocalAdNetwork(Engine& engine, LocalAdBehaviour behaviour) {
    LocalAdNetwork& ads = engine.addModule<LocalAdNetwork>(behaviour);
    engine.exposeModule<AdNetwork>(ads);
    return ads;
}

// The behaviour setting matters only when a network is wanted. Either way the module is exposed as
// AdNetwork, so callers use one interface.
AdNetwork& addAdNetwork(Engine& engine, const AdSettings& settings) {
    if (settings.network) return addLocalAdNetwork(engine, settings.behaviour);
    NullAdNetwork& ads = engine.addModule<NullAdNetwork>();
    engine.exposeModule<AdNetwork>(ads);
    return ads;
}

} // namespace eng
