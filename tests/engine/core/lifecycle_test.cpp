/*
 * Drives an engine frame by frame and compares the hooks its components journal with the expected
 * order. Together the tests fix the life of an object: awake and enable, start once before its
 * first update, then update, delayed calls, late update and gui, and finally disable and destroy
 * at the end of a frame. They also cover scene loads, which take effect in the next frame, and
 * messages sent by name. Most tests clear the journal between frames so that a check sees one
 * frame's lines. The journal is declared before the engine so that it outlives teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "recorder.h"

using namespace eng;

namespace {

// Keeps the lines ending in suffix, in journal order. The size test comes first because the
// subtraction would wrap for a line shorter than the suffix.
std::vector<std::string> only(const Journal& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& l : j.lines) {
        if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(l);
    }
    return out;
}

} // namespace

TEST(Lifecycle, SceneLoadWakesAllBeforeAnyStartThenFrameOrder) {
    Journal j; // outlives the engine, whose teardown still reports hooks
    Engine e;
    e.scenes().add("S", [&](Engine& en) {
        // Fields are set after addComponent, so wake-up must wait for the builder to finish.
        Recorder& a = en.createObject("A").addComponent<Recorder>();
        a.journal = &j;
        a.label = "A";
        Recorder& b = en.createObject("B").addComponent<Recorder>();
        b.journal = &j;
        b.label = "B";
    });
    // Only requests the load; the builder runs in the frame below.
    e.loadScene("S");
    e.frame();
    const std::vector<std::string> expected = {"A:awake", "A:enable", "B:awake", "B:enable", "A:start", "B:start",
                                               "A:update", "B:update", "A:late", "B:late", "A:gui", "B:gui"};
    EXPECT_EQ(j.lines, expected);
    EXPECT_EQ(e.activeScene(), "S");
}

TEST(Lifecycle, TemplateInstantiatedInFrameHookWakesAtOnceStartsNextFrame) {
    Journal j;
    Engine e;
    // The builder captures the journal by reference and sets the fields after adding the
    // component, so T:awake can appear only if wake-up waits until the builder has finished.
    ObjectTemplate tpl{"T", [&](Engine& en) -> GameObject& {
                           GameObject& o = en.createObject("T");
                           Recorder& r = o.addComponent<Recorder>();
                           r.journal = &j;
                           r.label = "T";
                           return o;
                       }};
    Recorder& spawner = addRecorder(e.createObject("S"), j, "S");
    bool spawned = false;
    spawner.onUpdate = [&](Recorder& self) {
        // The hook runs each frame; without this flag the second frame would create another T.
        if (spawned) return;
        spawned = true;
        self.engine().instantiate(tpl, Vec3(1, 2, 3), kIdentity);
        j.add("after-instantiate");
    };
    e.frame();
    // Wake-up at once, inside the spawner's frame hook; no start or frame hook in this frame.
    EXPECT_LT(j.indexOf("T:awake"), j.indexOf("after-instantiate"));
    EXPECT_FALSE(j.has("T:start"));
    EXPECT_FALSE(j.has("T:update"));
    EXPECT_TRUE(j.has("T:late") == false);
    j.lines.clear();
    e.frame();
    // The start pass comes before any update, so T:start is the very first line of the new frame.
    EXPECT_EQ(j.indexOf("T:start"), 0);
    EXPECT_LT(j.indexOf("S:update"), j.indexOf("T:update"));
}

TEST(Lifecycle, TemplateInstantiatedInStartHookStartsInSamePass) {
    Journal j;
    Engine e;
    ObjectTemplate tpl{"T", [&](Engine& en) -> GameObject& {
                           GameObject& o = en.createObject("T");
                           addRecorder(o, j, "T");
                           return o;
                       }};
    Recorder& a = addRecorder(e.createObject("A"), j, "A");
    // The start pass also picks up objects created while it runs, so T starts before any update
    // and takes part in this same frame.
    a.onStart = [&](Recorder& self) { self.engine().instantiate(tpl); };
    e.frame();
    EXPECT_LT(j.indexOf("T:start"), j.indexOf("A:update"));
    EXPECT_TRUE(j.has("T:update"));
}

TEST(Lifecycle, DestructionIsDeferredToFrameEndAndTakesChildren) {
    Journal j;
    Engine e;
    GameObject& parent = e.createObject("P");
    GameObject& child = e.createObject("C", &parent.transform());
    // A Ref does not keep its object alive; it turns false once the object is destroyed, which is
    // checked below.
    Ref<GameObject> childRef(child);
    Recorder& killer = addRecorder(e.createObject("K"), j, "K");
    addRecorder(parent, j, "P");
    addRecorder(child, j, "C");
    e.frame();
    j.lines.clear();
    // Looks P up by name rather than capturing it, so the hook does nothing once P is gone.
    killer.onUpdate = [&](Recorder& self) {
        if (GameObject* p = self.engine().find("P")) self.engine().destroy(*p);
    };
    e.frame();
    // The rest of the frame still ran for the doomed objects, then they were torn down.
    EXPECT_TRUE(j.has("P:update"));
    EXPECT_TRUE(j.has("C:late"));
    // The child's last gui hook still comes before the parent's disable: nothing is torn down
    // until the whole frame has run.
    EXPECT_LT(j.indexOf("C:gui"), j.indexOf("P:disable"));
    EXPECT_LT(j.indexOf("P:disable"), j.indexOf("P:destroy"));
    EXPECT_TRUE(j.has("C:destroy"));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(e.find("C"), nullptr);
    // Only K remains; C went with its parent without being named.
    EXPECT_EQ(e.objectCount(), 1u);
}

TEST(Lifecycle, HiddenObjectWakesOnFirstShowAndReenablesWithoutStart) {
    Journal j;
    Engine e;
    GameObject* o = nullptr;
    {
        // Inside the scope wake-up is held back, so the object is already hidden when the scope
        // ends and no hook runs at all.
        BuildScope scope(e);
        o = &e.createObject("H");
        addRecorder(*o, j, "H");
        o->setActive(false);
    }
    e.frame();
    EXPECT_TRUE(j.lines.empty());
    o->setActive(true);
    // Checked before the next frame: showing the object wakes it inside setActive.
    EXPECT_EQ(only(j, "awake").size(), 1u);
    e.frame();
    EXPECT_TRUE(j.has("H:start"));
    EXPECT_TRUE(j.has("H:update"));
    j.lines.clear();
    o->setActive(false);
    e.frame();
    EXPECT_EQ(j.lines, std::vector<std::string>{"H:disable"});
    j.lines.clear();
    // Showing it again brings enable only; awake and start belong to the first showing.
    o->setActive(true);
    e.frame();
    EXPECT_EQ(j.lines.front(), "H:enable");
    EXPECT_FALSE(j.has("H:start"));
    EXPECT_FALSE(j.has("H:awake"));
}

TEST(Lifecycle, HidingParentStopsChildHooks) {
    Journal j;
    Engine e;
    GameObject& p = e.createObject("P");
    GameObject& c = e.createObject("C", &p.transform());
    addRecorder(c, j, "C");
    e.frame();
    p.setActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    // Hiding the parent leaves the child's own flag set, so the child is inactive only through its
    // parent.
    EXPECT_TRUE(c.activeSelf());
    j.lines.clear();
    e.frame();
    EXPECT_TRUE(j.lines.empty());
}

TEST(DelayedCalls, RunAfterFrameHooksWhenDueAndUnknownNamesAreLogged) {
    Journal j;
    Engine e; // fixed 1/60 s
    Recorder& r = addRecorder(e.createObject("R"), j, "R");
    e.frame();
    // 0.1 s at 1/60 s a frame falls due on the sixth frame.
    r.invoke("Ping", 0.1f);
    int frames = 0;
    // Clearing before each frame leaves only the lines of the frame in which Ping arrived, so the
    // order checks compare within one frame. The limit of 20 ends the loop if it never arrives.
    while (!j.has("R:Ping") && frames < 20) {
        j.lines.clear();
        e.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    EXPECT_LT(j.indexOf("R:update"), j.indexOf("R:Ping"));
    EXPECT_LT(j.indexOf("R:Ping"), j.indexOf("R:late"));

    LogCapture log;
    // Pong is not in the recorder's message table. The failure shows when the call falls due in
    // the next frame.
    r.invoke("Pong", 0.0f);
    e.frame();
    EXPECT_EQ(log.count("does not answer 'Pong'"), 1u);
    // The result tells whether the object had a component answering to that name.
    EXPECT_FALSE(r.gameObject().sendMessage("Nope"));
    EXPECT_TRUE(r.gameObject().sendMessage("Ping"));
}

TEST(DelayedCalls, DelayedDestroyAndDestroyedTargets) {
    Journal j;
    Engine e;
    GameObject& o = e.createObject("O");
    Recorder& r = addRecorder(o, j, "O");
    e.frame();
    r.invoke("Ping", 0.05f);
    // Due on the second frame, ahead of the Ping at about the third; ten frames cover both.
    e.destroy(o, 0.02f);
    e.runFrames(10);
    EXPECT_EQ(e.find("O"), nullptr);
    EXPECT_FALSE(j.has("O:Ping")); // the target died first; the call is dropped quietly
}

TEST(Scenes, LoadReplacesObjectsAndUnknownNameIsLogged) {
    Journal j;
    Engine e;
    e.scenes().add("One", [&](Engine& en) { addRecorder(en.createObject("one"), j, "one"); });
    e.scenes().add("Two", [&](Engine& en) { addRecorder(en.createObject("two"), j, "two"); });
    e.loadScene("One");
    e.frame();
    e.loadScene("Two");
    e.frame();
    EXPECT_EQ(e.find("one"), nullptr);
    ASSERT_NE(e.find("two"), nullptr);
    // The old scene's objects are torn down completely before the new ones wake.
    EXPECT_LT(j.indexOf("one:destroy"), j.indexOf("two:awake"));
    LogCapture log;
    e.loadScene("Missing");
    e.frame();
    EXPECT_TRUE(log.contains("Missing"));
    // A failed load leaves the current scene in place.
    EXPECT_EQ(e.activeScene(), "Two");
}

TEST(Scenes, SharedAssetsSurviveSceneLoads) {
    struct Progress {
        int gold = 0;
    };
    Engine e;
    // The first get creates the Progress with 0 gold; the second load must find the same one,
    // giving 5 + 5.
    e.scenes().add("A", [](Engine& en) { en.assets().get<Progress>().gold += 5; });
    e.loadScene("A");
    e.frame();
    e.loadScene("A");
    e.frame();
    EXPECT_EQ(e.assets().get<Progress>().gold, 10);
}

TEST(Components, DisabledComponentSkipsHooksAndStartWaits) {
    Journal j;
    Engine e;
    Recorder* r = nullptr;
    {
        BuildScope scope(e);
        r = &addRecorder(e.createObject("R"), j, "R");
        // Set within the scope, so the component is already disabled at wake-up. Being disabled
        // holds back enable and start but not awake.
        r->setEnabled(false);
    }
    e.frame();
    EXPECT_TRUE(j.has("R:awake"));
    EXPECT_FALSE(j.has("R:enable"));
    EXPECT_FALSE(j.has("R:start"));
    r->setEnabled(true);
    e.frame();
    EXPECT_TRUE(j.has("R:start"));
    EXPECT_TRUE(j.has("R:update"));
}

TEST(Lifecycle, ChildDestroyedOnItsOwnAndWithItsParentIsTornDownOnce) {
    Journal j;
    Engine e;
    GameObject& parent = e.createObject("P");
    GameObject& child = e.createObject("C", &parent.transform());
    addRecorder(child, j, "C");
    e.frame();
    // The first round destroys the child before its parent, using the pair made above. The second
    // builds a fresh pair, as the first is gone, and destroys the parent before the child.
    for (bool childFirst : {true, false}) {
        SCOPED_TRACE(childFirst);
        j.lines.clear();
        GameObject& p = childFirst ? parent : e.createObject("P2");
        GameObject& c = childFirst ? child : e.createObject("C2", &p.transform());
        // The same label as in the first round, so one pair of counts serves both.
        if (!childFirst) addRecorder(c, j, "C");
        e.frame();
        if (childFirst) e.destroy(c);
        e.destroy(p);
        if (!childFirst) e.destroy(c);
        e.frame();
        EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "C:destroy"), 1);
        EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "C:disable"), 1);
    }
    EXPECT_EQ(e.objectCount(), 0u);
}

// A delayed call still reaches an object hidden when it falls due (a notice hidden 3 s later
// must go even if its screen was hidden meanwhile); only destruction drops it.
TEST(DelayedCalls, RunOnHiddenObjectsAndAreDroppedOnlyWithTheObject) {
    Journal j;
    Engine e;
    GameObject& shown = e.createObject("Shown");
    GameObject& gone = e.createObject("Gone");
    Recorder& a = addRecorder(shown, j, "A");
    Recorder& b = addRecorder(gone, j, "B");
    e.frame();
    // Both calls are alike and fall due together; only what happens to their targets differs.
    a.invoke("Ping", 0.05f);
    b.invoke("Ping", 0.05f);
    shown.setActive(false);
    e.destroy(gone);
    e.runFrames(10);
    EXPECT_TRUE(j.has("A:Ping"));
    EXPECT_FALSE(j.has("B:Ping"));
}

namespace {
// The values are not the positions 0 and 1, so a received 7 shows that the enum's value came
// through.
enum class Tone { Low = 1, High = 7 };

// Writes down each method called and the value it received, so a test sees both the dispatch and
// the conversion of the argument.
class Listener : public eng::Component {
public:
    std::vector<std::string> heard;
    void Count(int n) { heard.push_back("Count " + std::to_string(n)); }
    void Scale(float f) { heard.push_back("Scale " + std::to_string(f)); }
    void Name(std::string_view s) { heard.push_back("Name " + std::string(s)); }
    void Pick(Tone t) { heard.push_back("Pick " + std::to_string(static_cast<int>(t))); }
    void Plain() { heard.push_back("Plain"); }
    std::span<const eng::Message> messages() const override {
        // Static, because the returned span only points at the table and must stay valid after the
        // call.
        static const eng::Message table[] = {
            eng::message<&Listener::Count>("Count"), eng::message<&Listener::Scale>("Scale"),
            eng::message<&Listener::Name>("Name"),   eng::message<&Listener::Pick>("Pick"),
            eng::message<&Listener::Plain>("Plain"),
        };
        return table;
    }
};
} // namespace

TEST(Notifications, CarryOneArgumentAndRefuseOneThatDoesNotFit) {
    Engine e;
    Listener& l = e.createObject("L").addComponent<Listener>();
    e.frame();
    e.broadcast("Count", 3);
    e.broadcast("Scale", 2); // a whole number serves a float
    // The string is a temporary and the method takes a view of it, so Name copies the text before
    // returning.
    l.gameObject().sendMessage("Name", std::string("EN"));
    e.broadcast("Pick", Tone::High);
    e.broadcast("Plain", 5); // a method without one ignores it
    EXPECT_EQ(l.heard, (std::vector<std::string>{"Count 3", "Scale 2.000000", "Name EN", "Pick 7", "Plain"}));

    LogCapture log;
    l.heard.clear();
    // A missing argument and one of the wrong type are both refused: the method is not run, the
    // result is false, and each has its own log message.
    EXPECT_FALSE(l.call("Count"));
    EXPECT_FALSE(l.call("Count", "three"));
    EXPECT_TRUE(l.heard.empty());
    EXPECT_EQ(log.count("'Count' needs an argument"), 1u);
    EXPECT_EQ(log.count("does not take this kind of argument"), 1u);
}

TEST(Lifecycle, DestroyingScatteredObjectsKeepsTheRestInCreationOrder) {
    // First, an adjacent pair, last, and a child with its parent; one made in the same frame
    // joins at the end.
    Journal j;
    Engine e;
    std::vector<Recorder*> r;
    for (int i = 0; i < 8; ++i) {
        Recorder& c = e.createObject(std::to_string(i)).addComponent<Recorder>();
        c.journal = &j;
        c.label = std::to_string(i);
        r.push_back(&c);
    }
    // Object 6 becomes a child of 5, so destroying 5 must take it along although the list below
    // does not name it.
    r[6]->transform().setParent(&r[5]->transform());
    e.frame();
    r[2]->onUpdate = [&](Recorder& self) {
        // Removes both ends and a run from the middle, leaving 1 and 2 between the gaps.
        for (int i : {0, 3, 4, 5, 7}) self.engine().destroy(r[static_cast<std::size_t>(i)]->gameObject());
        Recorder& n = self.engine().createObject("8").addComponent<Recorder>();
        n.journal = &j;
        n.label = "8";
        self.onUpdate = nullptr;
    };
    e.frame();
    j.lines.clear();
    // The order is read from a frame after the removal, when 8 has started and takes part in every
    // hook.
    e.frame();
    EXPECT_EQ(only(j, ":update"), (std::vector<std::string>{"1:update", "2:update", "8:update"}));
    EXPECT_EQ(only(j, ":gui"), (std::vector<std::string>{"1:gui", "2:gui", "8:gui"}));
    std::vector<std::string> names;
    for (const auto& o : e.objects()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "8"}));
}
