#pragma once
// Named-trigger animation for widgets and scene objects: each trigger plays the clip of the
// same name, a set of tweens (fade, move, scale) and timed messages, over the clip's length.
//
//   auto& fade = panel.addComponent<eng::Animator>();
//   fade.clips.push_back({"TransitionOut", {eng::Tween::fade(0.0f, 1.0f, 0.5f)}});
//   fade.setTrigger("TransitionOut");   // the panel fades in over 0.5 s and stays opaque
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class GameObject;

enum class TweenProperty {
    Alpha,    // x: CanvasGroup alpha of the target, else the colour alpha of its widgets
    Position, // local position
    Scale,    // local scale
    Rotation, // local Euler angles, degrees
};

enum class Ease { Linear, SmoothStep, EaseIn, EaseOut };

struct Tween {
    TweenProperty property = TweenProperty::Alpha;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    float delay = 0.0f;    // seconds from the clip's start
    float duration = 0.25f;
    Ease ease = Ease::Linear;
    std::string target;    // path below the animator's object ("A/B"); empty: the object itself

    static Tween fade(float from, float to, float duration, std::string target = {});
    static Tween move(Vec3 from, Vec3 to, float duration, std::string target = {});
    static Tween scale(Vec3 from, Vec3 to, float duration, std::string target = {});
};

// A message sent (GameObject::sendMessage) when the clip passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string message;
    std::string target; // path as for tweens
};

struct AnimationClip {
    std::string name; // the trigger that plays it
    std::vector<Tween> tweens;
    std::vector<AnimationEvent> events;

    // End of the last tween or event.
    float length() const;
};

// Plays one clip at a time; a trigger restarts its clip from the beginning, putting every
// tween at its start pose at once. After the end each tween holds its end pose. Time is the
// engine's frame time. An object that is hidden does not advance; a trigger set while hidden
// plays when it is shown.
class Animator : public Component {
public:
    std::vector<AnimationClip> clips;
    // Played whenever the object is shown (empty: none).
    std::string entryClip;

    // Plays the clip named `name`; an unknown name is logged and ignored.
    void setTrigger(std::string_view name);
    bool hasClip(std::string_view name) const;
    bool isPlaying() const { return current_ >= 0 && playing_; }
    // Name of the clip playing or last played; empty when none.
    std::string_view currentClip() const;
    float clipTime() const { return time_; }

    void onEnable() override;
    void update() override;

private:
    void play(int clip);
    void apply(float previousTime);

    int current_ = -1;
    float time_ = 0.0f;
    bool playing_ = false;
};

} // namespace eng
