// The recipe's order is the one docs/ARCHITECTURE.md states (the engines' own order: the window
// platform's tests, module_order_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/recipe/module_recipe.h"

namespace {

// The architecture page's list: the line after "<!-- module order -->", names between ", ".
std::vector<std::string> documentedOrder() {
    const std::string text = eng::readFile(std::string(SKYVANE_SOURCE_DIR) + "/docs/ARCHITECTURE.md", 1u << 20).value_or("");
    const std::string marker = "<!-- module order -->\n";
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t begin = at + marker.size();
    std::string line = text.substr(begin, text.find('\n', begin) - begin);
    std::vector<std::string> names;
    for (std::size_t from = 0;;) {
        const std::size_t comma = line.find(", ", from);
        names.push_back(line.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 2;
    }
    return names;
}

TEST(ModuleRecipe, TheArchitecturePageListsTheRecipesOrder) {
    const std::vector<std::string> recipe(eng::kModuleSlotNames.begin(), eng::kModuleSlotNames.end());
    EXPECT_EQ(documentedOrder(), recipe);
}

} // namespace
