#pragma once
// What a platform does when the system moves the app between foreground and background.
// A phone may end a backgrounded app without another word, so everything pending is saved as
// it leaves, and on termination; the time spent away is not game time.
namespace eng {

class Engine;

class AppLifecycle {
public:
    explicit AppLifecycle(Engine& engine) : engine_(engine) {}

    // Leaving the foreground (either notice; systems send one or both): flush the store, let
    // go of held keys and touches, and hold a run (AwayHold).
    void enteringBackground();
    // The system ends the app, or warns it may soon: flush the store.
    void terminating();
    // Back in front: the next frame counts one nominal frame.
    void enteredForeground();

    bool inBackground() const { return inBackground_; }

private:
    void flushStore();

    Engine& engine_;
    bool inBackground_ = false;
};

} // namespace eng
