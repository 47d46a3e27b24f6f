/*
 * Supplies the journal and the recording component that the engine tests share. Each hook appends
 * "label:hook" to the journal, so a test can compare whole sequences of calls, and two optional
 * callbacks let it act from inside start and update.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    bool has(const std::string& s) const {
        for (const auto& l : lines) if (l == s) return true;
        return false;
    }
    // Gives the first match, or -1 when the line is absent, which sorts before any real position.
    int indexOf(const std::string& s) const {
        for (std::size_t i = 0; i < lines.size(); ++i) if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

class Recorder : public eng::Component {
public:
    // Not owned. It must outlive the component, since teardown still writes disable and destroy
    // lines.
    Journal* journal = nullptr;
    std::string label;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override {
        note("start");
        if (onStart) onStart(*this);
    }
    void update() override {
        // Noted before the callback runs, so the line precedes anything the callback causes.
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { note("late"); }
    void onGUI() override { note("gui"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void Ping() { note("Ping"); }
    std::span<const eng::Message> messages() const override {
        static const eng::Message table[] = {eng::message<&Recorder::Ping>("Ping")};
        return table;
    }

private:
    void note(const char* hook) {
        // Without a journal the hook goes unrecorded, which covers any hook that runs before the
        // fields are set.
        if (journal) journal->add(label + ":" + hook);
    }
};

inline Recorder& addRecorder(eng::GameObject& o, Journal& j, std::string label) {
    Recorder& r = o.addComponent<Recorder>();
    r.journal = &j;
    r.label = std::move(label);
    return r;
}
