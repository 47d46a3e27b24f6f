// Texts drawn straight over the moving 3D scene keep a readable contrast whatever scenery passes
// behind them: their plate, laid over pure white and pure black, still gives 4.5 : 1 (3 : 1 for
// large text), as the web's accessibility rules measure it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(const eng::Color& c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }
float contrast(const eng::Color& a, const eng::Color& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
eng::Color over(const eng::Color& top, const eng::Color& under) {
    auto mix = [&](float t, float u) { return t * top.a + u * (1.0f - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1.0f};
}

// Large text: 18 pt, 24 CSS pixels; a canvas unit is about 0.6 CSS pixels on a phone.
constexpr int kLargeText = 40;

struct ContrastTest : ui_test::ContentFixture {
    // Every plated text of the loaded scene, shown or not.
    std::vector<const eng::Text*> platedTexts() const {
        std::vector<const eng::Text*> out;
        for (const auto& o : engine->objects()) {
            if (const auto* t = o->getComponent<eng::Text>(); t && t->backing.a > 0.0f) out.push_back(t);
        }
        return out;
    }
};

TEST_F(ContrastTest, PlatedTextsReadOverWhiteAndBlackScenery) {
    std::vector<std::string> names;
    for (const char* scene : {"StartMenu", "Stage1"}) {
        load(scene);
        for (const eng::Text* t : platedTexts()) {
            names.push_back(t->gameObject().name());
            const float needed = t->fontSize >= kLargeText ? 3.0f : 4.5f;
            for (const eng::Color scenery : {eng::Color{1, 1, 1, 1}, eng::Color{0, 0, 0, 1}}) {
                const eng::Color plate = over(t->backing, scenery);
                EXPECT_GE(contrast(over(t->color, plate), plate), needed)
                    << t->gameObject().name() << " in " << scene << " over " << scenery.r;
            }
        }
    }
    // The texts that stand on the scene itself: the start screen's tagline, the shops' heading
    // and item name, the run's distance and speed.
    for (const char* name : {"Tagline", "Heading", "Title", "ScoreText", "SpeedText"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " has no plate";
    }
}

} // namespace
