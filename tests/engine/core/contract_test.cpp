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
    Journal* journal = nullptr;
    Engine* engine = nullptr;
    ~Noted() override {
        std::string line = "module" + std::to_string(N) + ":gone";
        if constexpr (N > 0)
            line += engine->findModule<Noted<N - 1>>() ? " (module" + std::to_string(N - 1) + " there)" : "";
        journal->add(line);
    }
};

// Asks for both modules in its destroy hook, as a component that releases what it holds would.
struct Holder : Component {
    Journal* journal = nullptr;
    void onDestroy() override {
        const bool both = engine().findModule<Noted<0>>() && engine().findModule<Noted<1>>();
        journal->add(both ? "object:destroy (modules there)" : "object:destroy (a module gone)");
    }
};

struct Absent : Module {};

} // namespace

TEST(Contract, TeardownDestroysObjectsFirstThenModulesInReverseOrder) {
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
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine e;
    EXPECT_EQ(e.findModule<Absent>(), nullptr); // the optional form stays quiet
    EXPECT_DEATH_IF_SUPPORTED(e.module<Absent>(), "module<.*Absent>\\(\\): no such module");

    Recorder& r = e.createObject("R").addComponent<Recorder>();
    r.onUpdate = [](Recorder& self) { self.engine().frame(); };
    EXPECT_DEATH_IF_SUPPORTED(e.frame(), "called inside a frame");
}
