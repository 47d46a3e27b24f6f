/*
 * Checks that a component class's declared kind bits reach its instances and subclasses, and that
 * an object gathers them and finds its first component of a kind.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace {

struct Drawn : eng::Component {
    static constexpr std::uint32_t kKinds = eng::kKindGraphic;
};
// Declares no kinds itself, so its bits can only come from Drawn.
struct DrawnSubclass : Drawn {};
struct Clickable : eng::Component {
    static constexpr std::uint32_t kKinds = eng::kKindButton;
};
struct Plain : eng::Component {};

TEST(ComponentKind, DeclaredKindsAreInheritedAndFoundWithoutASearchByType) {
    eng::Engine engine;
    eng::GameObject& o = engine.createObject("Widget");
    EXPECT_EQ(o.addComponent<Plain>().kinds(), 0u);
    EXPECT_EQ(o.firstOfKind(eng::kKindGraphic), nullptr);

    auto& drawn = o.addComponent<DrawnSubclass>();
    auto& click = o.addComponent<Clickable>();
    // A second graphic, added later, so that the lookup below has two candidates and must return
    // the earlier one.
    o.addComponent<Drawn>();
    EXPECT_EQ(drawn.kinds(), eng::kKindGraphic);
    EXPECT_EQ(o.componentKinds(), eng::kKindGraphic | eng::kKindButton);
    // The first of its kind, in the order they were added.
    EXPECT_EQ(o.firstOfKind(eng::kKindGraphic), &drawn);
    EXPECT_EQ(o.firstOfKind(eng::kKindButton), &click);
    EXPECT_EQ(o.firstOfKind(eng::kKindCanvas), nullptr);
}

} // namespace
