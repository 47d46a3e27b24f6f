/*
 * Draws the two language flags: a white sheet is made first and coloured pixels are set over it,
 * unless sizesOnly() holds, when the sheet is returned before a pixel is set.
 */
#include "content/looks/flags.h"

#include <cstdlib>
#include <memory>

namespace Quarnel::Skyvane::Content {

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 40;

std::shared_ptr<eng::Texture> blankFlag(const char* name) {
    auto t = std::make_shared<eng::Texture>(kWidth, kHeight, eng::Color{1.0f, 1.0f, 1.0f, 1.0f});
    t->name = name;
    t->filter = eng::FilterMode::Bilinear;
    t->wrap = eng::WrapMode::Clamp;
    return t;
}

} // namespace

eng::TexturePtr makeEnglishFlag() {
    auto t = blankFlag("FlagEN");
    if (t->sizesOnly()) return t;
    const eng::Color red{0.80f, 0.07f, 0.14f, 1.0f};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Doubling keeps the centre exact on an even size: columns 26 to 33 and rows 16 to 23
            // turn red.
            if (std::abs(2 * x + 1 - kWidth) <= 8 || std::abs(2 * y + 1 - kHeight) <= 8) t->setPixel(x, y, red);
        }
    }
    return t;
}

eng::TexturePtr makePersianFlag() {
    auto t = blankFlag("FlagFA");
    if (t->sizesOnly()) return t;
    const eng::Color green{0.14f, 0.62f, 0.25f, 1.0f};
    const eng::Color red{0.85f, 0.10f, 0.10f, 1.0f};
    // Of the 40 rows, 0 to 12 turn red, 27 to 39 green, and 13 to 26 stay white.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Row 0 is the bottom: red below, green on top.
            if (y < kHeight / 3) t->setPixel(x, y, red);
            else if (y >= kHeight - kHeight / 3) t->setPixel(x, y, green);
        }
    }
    return t;
}

} // namespace Quarnel::Skyvane::Content
