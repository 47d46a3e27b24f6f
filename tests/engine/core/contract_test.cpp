// The engine's contract at its edges: teardown order, a missing module, a nested frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "recorder.h"

using namespace eng;

namespace {

// Notes its own destruction, and in its destructor whether the module added before it is still there.
template <int N>
struct Noted : Module {
    // Both pointers must be set before the engine goes, because the destructor uses them
    // unchecked.
    Journal* journal = nullptr;
    Engine* engine = nullptr;
    ~Noted() override {
        std::string line = "module" + std::to_string(N) + ":gone";
        // Decided at compile time, so that Noted<0> never names a Noted<-1>.
        if constexpr (N > 0)
            line += engine->findModule<Noted<N - 1>>() ? " (module" + std::to_string(N - 1) + " there)" : "";
        journal->add(line);
    }
};

// Asks for both modules in its destroy hook, as a component that releases what it holds would.
struct Holder : Component {
    Journal* journal = nullptr;
    void onDestroy() override {
        // Looks the modules up through the engine during teardown, so the line shows whether
        // lookups still work at that moment.
        const bool both = engine().findModule<Noted<0>>() && engine().findModule<Noted<1>>();
        journal->add(both ? "object:destroy (modules there)" : "object:destroy (a module gone)");
    }
};

// Never added to an engine, so looking it up must fail.
struct Absent : Module {};

// Takes part in every stage.
struct Everywhere : Module {
    Journal* journal = nullptr;
    // Tells instances apart in a shared journal; the Inherited one is relabelled "sub".
    std::string label = "all";
    void note(const char* stage) { journal->add(label + ":" + stage); }
    void frameBegin(Engine&) override { note("begin"); }
    void triggerStage(Engine&) override { note("trigger"); }
    void guiBegin(Engine&) override { note("guiBegin"); }
    void guiEnd(Engine&) override { note("guiEnd"); }
    void render(Engine&) override { note("render"); }
    void frameEnd(Engine&) override { note("end"); }
    void sceneUnloading(Engine&) override { note("unloading"); }
};
// Inherits every stage and adds nothing.
struct Inherited : Everywhere {};
// Only two stages.
struct TwoStages : Module {
    Journal* journal = nullptr;
    void triggerStage(Engine&) override { journal->add("two:trigger"); }
    void render(Engine&) override { journal->add("two:render"); }
};

} // namespace

TEST(Contract, TeardownDestroysObjectsFirstThenModulesInReverseOrder) {
    // Declared outside the block that holds the engine, as the modules and the component write to
    // it while the engine is being destroyed.
    Journal j;
    {
        auto e = std::make_unique<Engine>();
        auto& m0 = e->addModule<Noted<0>>();
        auto& m1 = e->addModule<Noted<1>>();
        m0.journal = m1.journal = &j;
        m0.engine = m1.engine = e.get();
        e->createObject("O").addComponent<Holder>().journal = &j;
        e->frame();
    }
    const std::vector<std::string> expected = {"object:destroy (modules there)", "module1:gone (module0 there)",
                                               "module0:gone"};
    EXPECT_EQ(j.lines, expected);
}

TEST(ContractDeathTest, MissingModuleAndNestedFrameStopWithTheirReason) {
    // The threadsafe style runs the test binary afresh for each death check instead of continuing
    // from a bare fork, which matters if threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine e;
    EXPECT_EQ(e.findModule<Absent>(), nullptr); // the optional form stays quiet
    // The pattern leaves room for a namespace before Absent, since the printed type name may carry
    // one.
    EXPECT_DEATH_IF_SUPPORTED(e.module<Absent>(), "module<.*Absent>\\(\\): no such module");

    Recorder& r = e.createObject("R").addComponent<Recorder>();
    // Calls frame() from an update hook, that is, while the outer frame is still running.
    r.onUpdate = [](Recorder& self) { self.engine().frame(); };
    EXPECT_DEATH_IF_SUPPORTED(e.frame(), "called inside a frame");
}

TEST(Contract, ModulesRunAtTheStagesTheirClassesOverrideInOrderOfAddition) {
    Journal j;
    Engine e;
    e.addModule<Everywhere>().journal = &j;
    e.addModule<TwoStages>().journal = &j;
    // Added last, so its line closes each stage it shares. It overrides nothing itself, yet must
    // run at all the stages Everywhere overrides.
    auto& inherited = e.addModule<Inherited>();
    inherited.journal = &j;
    inherited.label = "sub";
    e.scenes().add("S", [](Engine&) {});
    // The load is carried out within the next frame, which is why the unloading lines come after
    // begin and before trigger.
    e.loadScene("S");
    e.frame();
    const std::vector<std::string> expected = {
        "all:begin",  "sub:begin",  "all:unloading", "sub:unloading", "all:trigger", "two:trigger",
        "sub:trigger", "all:guiBegin", "sub:guiBegin", "all:guiEnd",   "sub:guiEnd",  "all:render",
        "two:render",  "sub:render", "all:end",      "sub:end"};
    EXPECT_EQ(j.lines, expected);
}
