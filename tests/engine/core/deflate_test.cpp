/*
 * Packs 50,000 bytes and unpacks them under different size limits, then feeds the unpacker broken
 * input.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/deflate.h"

TEST(Deflate, InflatesWhatItDeflatedUpToTheLimitAndNoFurther) {
    std::string data;
    // Six bytes in seven are 'a', so the data packs well, while the seventh varies and keeps it
    // from being one plain run.
    for (int i = 0; i < 50000; ++i) data += static_cast<char>(i % 7 == 0 ? i & 0xff : 'a');
    const std::string packed = eng::deflateBytes(data);
    ASSERT_LT(packed.size(), data.size() / 4);
    EXPECT_EQ(eng::inflateBytes(packed, data.size()), data) << "exactly at the limit";
    EXPECT_EQ(eng::inflateBytes(packed, 1 << 20), data) << "well under it";
    EXPECT_FALSE(eng::inflateBytes(packed, data.size() - 1)) << "one byte past it";
    for (const std::string bad : {std::string(), std::string("not zlib at all"), packed.substr(0, packed.size() / 2)}) {
        EXPECT_FALSE(eng::inflateBytes(bad, 1 << 20)) << bad.size();
    }
}
