/*
 * Runs clips of tweens and timed messages on a game object and the objects below it. A trigger
 * picks the first clip of that name and play() poses it at time 0; each update() then advances the
 * clock and hands the previous time to apply(). Tweens are posed from the current time alone,
 * while events fire by the span between the previous and current times.
 */
#include "engine/ui/animator.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace eng {

namespace {

float eased(Ease e, float t) {
    // Clamping holds the start pose during a tween's delay and the end pose after its duration. At
    // t = 0.25, SmoothStep gives 0.15625, EaseIn 0.0625 and EaseOut 0.4375.
    t = clamp01(t);
    switch (e) {
    case Ease::Linear: return t;
    case Ease::SmoothStep: return t * t * (3.0f - 2.0f * t);
    case Ease::EaseIn: return t * t;
    case Ease::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    }
    return t;
}

GameObject* resolve(GameObject& self, const std::string& path) {
    if (path.empty()) return &self;
    Transform* t = self.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

void setAlpha(GameObject& o, float a) {
    // A CanvasGroup takes the alpha alone and the graphics keep their own colours. Without one,
    // each Graphic on this object is changed, but none on its children.
    if (auto* g = static_cast<CanvasGroup*>(o.firstOfKind(kKindCanvasGroup))) {
        g->alpha = a;
        return;
    }
    if (!(o.componentKinds() & kKindGraphic)) return;
    for (const auto& c : o.components()) {
        if (c->kinds() & kKindGraphic) static_cast<Graphic*>(c.get())->color.a = a;
    }
}

} // namespace

namespace {
Tween makeTween(TweenProperty property, Vec3 from, Vec3 to, float duration, std::string target) {
    Tween t;
    t.property = property;
    t.from = from;
    t.to = to;
    t.duration = duration;
    t.target = std::move(target);
    return t;
}
} // namespace

Tween Tween::fade(float from, float to, float duration, std::string target) {
    return makeTween(TweenProperty::Alpha, Vec3(from, 0.0f, 0.0f), Vec3(to, 0.0f, 0.0f), duration, std::move(target));
}

Tween Tween::move(Vec3 from, Vec3 to, float duration, std::string target) {
    return makeTween(TweenProperty::Position, from, to, duration, std::move(target));
}

Tween Tween::scale(Vec3 from, Vec3 to, float duration, std::string target) {
    return makeTween(TweenProperty::Scale, from, to, duration, std::move(target));
}

float AnimationClip::length() const {
    float l = 0.0f;
    // A negative duration counts as zero. A tween with delay 0.2 and duration 0.3 ends at 0.5; an
    // event at 0.8 stretches the clip to 0.8.
    for (const Tween& t : tweens) l = std::max(l, t.delay + std::max(t.duration, 0.0f));
    for (const AnimationEvent& e : events) l = std::max(l, e.time);
    return l;
}

bool Animator::hasClip(std::string_view name) const {
    return std::any_of(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == name; });
}

std::string_view Animator::currentClip() const {
    if (current_ < 0 || current_ >= static_cast<int>(clips.size())) return {};
    return clips[static_cast<std::size_t>(current_)].name;
}

void Animator::setTrigger(std::string_view name) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            play(static_cast<int>(i));
            return;
        }
    }
    logWarning("animator on '" + gameObject().name() + "': no clip for trigger '" + std::string(name) + "'");
}

void Animator::onEnable() {
    if (!entryClip.empty()) setTrigger(entryClip);
}

void Animator::play(int clip) {
    current_ = clip;
    time_ = 0.0f;
    playing_ = true;
    // The negative time marks a clip start: events at time 0 fire now, as the span test used by
    // later frames excludes its lower bound.
    apply(-1.0f);
}

void Animator::update() {
    if (!playing_ || current_ < 0 || current_ >= static_cast<int>(clips.size())) return;
    const float previous = time_;
    time_ += engine().time().deltaTime;
    const float length = clips[static_cast<std::size_t>(current_)].length();
    // Clamping lets an event placed exactly at the end fire. The flag is cleared before apply() so
    // that a handler starting another clip can set it again and have it stay set.
    if (time_ >= length) {
        time_ = length;
        playing_ = false;
    }
    apply(previous);
}

void Animator::apply(float previousTime) {
    // Handlers may change the clip list or trigger another clip: work on a copy of the index.
    const int playing = current_;
    const AnimationClip& clip = clips[static_cast<std::size_t>(playing)];
    for (const Tween& t : clip.tweens) {
        GameObject* target = resolve(gameObject(), t.target);
        if (!target) continue;
        // With delay 0.5 and duration 2, time 1 gives 0.25 before easing. A zero duration jumps
        // from start to end at the delay, avoiding a division by zero.
        const float f = t.duration > 0.0f ? eased(t.ease, (time_ - t.delay) / t.duration) : (time_ >= t.delay ? 1.0f : 0.0f);
        const Vec3 v = t.from + (t.to - t.from) * f;
        switch (t.property) {
        case TweenProperty::Alpha: setAlpha(*target, v.x); break;
        case TweenProperty::Position: target->transform().setLocalPosition(v); break;
        case TweenProperty::Scale: target->transform().setLocalScale(v); break;
        case TweenProperty::Rotation: target->transform().setLocalEulerAngles(v); break;
        }
    }
    // Stops the remaining events once a handler has switched to a different clip. The clip is
    // looked up anew on each pass because a handler may have grown the list and moved its
    // elements.
    for (std::size_t i = 0; current_ == playing && i < clips[static_cast<std::size_t>(playing)].events.size(); ++i) {
        const AnimationEvent& e = clips[static_cast<std::size_t>(playing)].events[i];
        // The span is open below and closed above, so neighbouring frames don't both fire an
        // event: one at 0.5 fires in the frame from 0.48 to 0.52, not in the next.
        const bool due = previousTime < 0.0f ? e.time <= 0.0f : (e.time > previousTime && e.time <= time_);
        if (!due) continue;
        if (GameObject* target = resolve(gameObject(), e.target)) target->sendMessage(e.message);
    }
}

} // namespace eng
