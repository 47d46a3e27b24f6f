// Whole files: what a read refuses and says, and a replacement that is whole or not at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/file_io.h"
#include "engine/core/png_codec.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own under the system's temporary one and removes it
// afterwards, so tests running side by side do not meet.
class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        // Named by the test too: the browser build's getpid() is the same in every process.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = (fs::temp_directory_path() / ("skyvane_file_io_" + std::to_string(::getpid()) + "_" + test)).string();
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are written
        // out before the path is handed back.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string dir_;
};

TEST_F(FileIo, AReadGivesTheWholeFileOrSaysWhyNot) {
    // The limit is inclusive: four bytes pass a limit of 4 and five do not. /dev/zero has no end,
    // so it must be refused for its kind and not read up to the limit.
    const struct {
        std::string path;
        std::size_t limit;
        const char* why; // "" when it reads
    } cases[] = {
        {file("empty", ""), 4, ""},
        {file("four", "abcd"), 4, ""},
        {file("five", "abcde"), 4, "it is larger than 4 bytes"},
        {file("big", std::string(2u << 20, 'x') + "y"), 2u << 20, "it is larger than 2 MB"},
        {dir_ + "/missing", 4, "no such file"},
        {dir_, 4, "it is a folder"},
        {"/dev/zero", 4, "it is not a regular file"},
    };
    for (const auto& c : cases) {
        std::string why;
        const std::optional<std::string> read = eng::readFile(c.path, c.limit, &why);
        if (*c.why == '\0') {
            ASSERT_TRUE(read) << c.path << ": " << why;
            // Reads the file a second way, so the result is not compared with itself.
            std::ifstream in(c.path, std::ios::binary);
            EXPECT_EQ(*read, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        } else {
            EXPECT_FALSE(read) << c.path;
            EXPECT_EQ(why, c.why) << c.path;
        }
    }
}

TEST_F(FileIo, AReplacementIsWholeAndAFailedOneLeavesNothing) {
    const std::string path = file("kept", "old contents");
    // The new contents are shorter than the old, so writing over the file in place without cutting
    // it would leave a tail.
    ASSERT_TRUE(eng::replaceFile(path, "new"));
    EXPECT_EQ(eng::readFile(path, 64), "new");
    EXPECT_FALSE(fs::exists(path + ".part"));

    // The parent folder is missing, so not even the .part file can be created.
    const std::string nowhere = dir_ + "/no-folder/file";
    EXPECT_FALSE(eng::replaceFile(nowhere, "bytes"));
    EXPECT_FALSE(fs::exists(nowhere + ".part"));

    // A folder where the file would go: the rename fails and the part is removed.
    fs::create_directories(dir_ + "/taken/inside");
    EXPECT_FALSE(eng::replaceFile(dir_ + "/taken", "bytes"));
    EXPECT_FALSE(fs::exists(dir_ + "/taken.part"));
    EXPECT_TRUE(fs::is_directory(dir_ + "/taken/inside"));
}

TEST(PngCodec, AnImageComesBackAsItWasAndOtherBytesAreRefused) {
    const int w = 3, h = 2;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    // Gives all 24 bytes different values, alpha included, so swapped channels, pixels or rows
    // would show.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37);
    const std::string png = eng::encodePng(rgba, w, h);
    const std::optional<eng::RgbaImage> back = eng::decodePng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->rgba, rgba);

    // One byte short of the 24 that 3 × 2 pixels need; a refused encode gives an empty string.
    EXPECT_TRUE(eng::encodePng(std::vector<std::uint8_t>(4 * w * h - 1), w, h).empty());
    EXPECT_TRUE(eng::encodePng({}, 0, 0).empty());
    EXPECT_FALSE(eng::decodePng("not a png"));
    EXPECT_FALSE(eng::decodePng(png.substr(0, png.size() / 2)));
    EXPECT_FALSE(eng::decodePng(""));
}

} // namespace
