// The screen table against the scenes as content builds them: a row's layer, modality and
// registry field are what the scene really has, and no scene has a screen without a row.
#include <set>
#include <sstream>
#include <string>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "game/data/scene_names.h"
#include "game/ui/screen_table.h"
#include "ui_fixture.h"

using Quarnel::Skyvane::UI::kScreens;
using Quarnel::Skyvane::UI::Modality;
using Quarnel::Skyvane::UI::ScreenRow;
using Quarnel::Skyvane::UI::UIControl;

namespace {

// Compares characters, since `name` is a std::string, and returns a pointer into kScreens itself,
// or null when no row matches. With two rows of one name the first would win.
const ScreenRow* rowNamed(const std::string& name) {
    for (const ScreenRow& row : kScreens) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

// Splits a table cell at whitespace, so "A B A" gives {A, B}. An empty cell gives an empty set and
// the caller's loop runs zero times; the cell must not be null, as std::string is built from it.
std::set<std::string> words(const char* cell) {
    std::set<std::string> out;
    std::istringstream in{std::string(cell)};
    for (std::string w; in >> w;) out.insert(w);
    return out;
}

struct ScreenTable : ui_test::ContentFixture {
    // Shown or not: a scene may open with a screen hidden.
    const eng::GameObject* screenNamed(const std::string& name) const {
        for (const auto& o : engine->objects()) {
            if (!o->destroyed() && o->name() == name) return o.get();
        }
        return nullptr;
    }
};

} // namespace

TEST_F(ScreenTable, EveryRowIsTheScreenItsScenesBuild) {
    for (const ScreenRow& row : kScreens) {
        for (const std::string& scene : words(row.checkScenes)) {
            SCOPED_TRACE(std::string(row.name) + " in " + scene);
            // Each load replaces the scene, so the screen is looked up again after it and no
            // pointer is carried between rounds.
            load(scene);
            const eng::GameObject* screen = screenNamed(row.name);
            ASSERT_NE(screen, nullptr);
            const auto* canvas = screen->getComponent<eng::Canvas>();
            ASSERT_NE(canvas, nullptr);
            EXPECT_EQ(canvas->sortOrder, row.layer);
            EXPECT_EQ(canvas->modal, row.modality == Modality::Modal);
            // The field is a pointer to a UIControl member; a null one means the row has no
            // registry entry to compare. Where there is one, it must hold this very object, not
            // just one of the same name.
            if (row.field) {
                const UIControl* registry = UIControl::Current();
                ASSERT_NE(registry, nullptr);
                EXPECT_EQ((registry->*row.field).get(), screen);
            }
            // The screens underneath need only exist in the scene; hidden ones count too.
            for (const std::string& under : words(row.checkOver)) EXPECT_NE(screenNamed(under), nullptr) << under;
        }
    }
}

TEST_F(ScreenTable, NoSceneHasAScreenWithoutItsRow) {
    using namespace Quarnel::Skyvane;
    // A set, so a scene listed both here and in kStageScenes is loaded once.
    std::set<std::string> scenes = {kSplashScene, kStartMenuScene, kMainMenuScene, kLevelScene,
                                    kRewardsScene, kGalleryScene, kIconScene};
    scenes.insert(kStageScenes.begin(), kStageScenes.end());
    std::set<std::string> seen;
    for (const std::string& scene : scenes) {
        load(scene);
        for (const auto& o : engine->objects()) {
            const auto* canvas = o->getComponent<eng::Canvas>();
            if (o->destroyed() || !canvas) continue;
            SCOPED_TRACE(scene + ": " + o->name());
            const ScreenRow* row = rowNamed(o->name());
            // Stops the test here, because the next line reads through `row`.
            ASSERT_NE(row, nullptr) << "a screen without its row in kScreens";
            EXPECT_EQ(canvas->sortOrder, row->layer);
            // Names gather over all the scenes, so a row passes the last check if a single scene
            // builds its screen.
            seen.insert(o->name());
        }
    }
    // And no row names a screen no scene builds.
    for (const ScreenRow& row : kScreens) EXPECT_TRUE(seen.count(row.name)) << row.name;
}
