// The store of linked programs' binaries: what is read back is what was kept, a file that is not
// wholly this driver's is refused, and a backend given binaries the driver refuses still builds
// and draws the same picture as one that compiled.
#if SKYVANE_TEST_GLES3
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gles3/gles3_render_backend.h"
#include "engine/render/gles3/offscreen_gl_context.h"
#include "engine/render/gles3/program_binaries.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render.h"
#include "engine/render/textures.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Both entries carry the same leading 7 but very different lengths, 3 bytes and 300, so a reader
// that mixed up lengths or keys would return the wrong bytes.
ProgramBinaryMap twoEntries() {
    ProgramBinaryMap m;
    m[programSourceKey("v1", "f1")] = ProgramBinary{7, {1, 2, 3}};
    m[programSourceKey("v2", "f2")] = ProgramBinary{7, std::vector<std::uint8_t>(300, 9)};
    return m;
}

TEST(ProgramBinaries, AFileReadsBackOnlyWholeAndForItsDriver) {
    const std::string file = encodeProgramBinaries("driver A", twoEntries());
    // Decoding takes the driver's name again and has to be given the one the file was encoded
    // with; the result is an optional that is empty on refusal.
    const std::optional<ProgramBinaryMap> back = decodeProgramBinaries(file, "driver A");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 2u);
    EXPECT_EQ(back->at(programSourceKey("v2", "f2")).bytes, std::vector<std::uint8_t>(300, 9));
    // Both pairs join to the same text, "v1f1", so a key made from the plain concatenation of the
    // two sources would be equal here and hand one program another's binary.
    EXPECT_NE(programSourceKey("v1", "f1"), programSourceKey("v1f", "1")) << "the sources' boundary counts";

    struct Case {
        const char* what;
        std::string bytes;
        const char* driver;
    };
    std::string flipped = file;
    // Flipping one bit in the middle leaves the length and both ends as they were, so neither a
    // size check nor a look at the header alone would notice it.
    flipped[flipped.size() / 2] ^= 0x40;
    // Each case differs from the accepted file in one way, so a failure names the check that let
    // it through.
    const Case refused[] = {
        {"another driver's", file, "driver B"},
        {"cut short", file.substr(0, file.size() - 1), "driver A"},
        {"cut in its header", file.substr(0, 6), "driver A"},
        {"a byte changed", flipped, "driver A"},
        {"empty", "", "driver A"},
        {"something else", std::string(64, 'x'), "driver A"},
    };
    for (const Case& c : refused) EXPECT_FALSE(decodeProgramBinaries(c.bytes, c.driver)) << c.what;
}

// A lit, textured box and an unlit one, drawn once with a backend given `store`.
std::vector<std::uint8_t> draw(ProgramBinaries* store) {
    // Declared outside the inner block so that the context outlives the engine, which by then owns
    // the backend and its GL objects.
    auto gl = OffscreenGLContext::create(96, 64);
    if (!gl) return {};
    // A null store gives the plain compiling path, which the test uses as its reference picture.
    auto backend = GLES3RenderBackend::create(store);
    if (!backend) return {};
    backend->setFramebuffer(gl->framebuffer());
    std::vector<std::uint8_t> pixels;
    {
        // The engine lives only in this block: the pixels are read back before it ends, and the
        // backend moved into it goes while the context still exists.
        Engine engine;
        Render& render = engine.addModule<Render>(std::move(backend));
        render.setViewport(96, 64);
        engine.createObject("Camera").addComponent<Camera>().clearColor = {0, 0, 0.5f, 1};
        auto lit = makeMaterial({1, 0.5f, 0.2f, 1}, makeChecker(8, 8, 2, {1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1}));
        GameObject& a = engine.createObject("Lit");
        a.transform().setPosition({-1.2f, 0, 6});
        a.transform().setEulerAngles({20, 30, 0});
        a.addComponent<MeshRenderer>(makeBox({2, 2, 2}), lit);
        auto flat = makeMaterial({0.2f, 1, 0.2f, 1});
        flat->unlit = true;
        GameObject& b = engine.createObject("Flat");
        b.transform().setPosition({1.5f, 0, 6});
        b.addComponent<MeshRenderer>(makeBox({1, 1, 1}), flat);
        engine.frame();
        int w = 0, h = 0;
        // A failed read leaves an empty picture, the same result as a missing context or backend,
        // so it cannot pass for the reference, which is asserted not to be empty.
        if (!render.readPixels(pixels, w, h)) pixels.clear();
    }
    return pixels;
}

TEST(ProgramBinaries, ProgramsFromBinariesOrRefusedOnesDrawWhatCompiledOnesDraw) {
    // This context is only a probe and is gone at the end of the statement; each call to draw
    // makes its own.
    if (!OffscreenGLContext::create(8, 8)) GTEST_SKIP() << "no offscreen GL context";
    // The process id keeps test runs going on at the same time from sharing a file.
    const fs::path dir = fs::temp_directory_path() / ("skyvane-programs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "gl-programs.bin").string();

    const std::vector<std::uint8_t> compiled = draw(nullptr);
    ASSERT_FALSE(compiled.empty());

    // The driver key needs a current context: the store is made while one is.
    std::string driver;
    {
        // Not used by name, but it has to stay alive while driverKey() asks the driver.
        auto gl = OffscreenGLContext::create(8, 8);
        driver = gles3::driverKey();
    }
    if (driver.empty()) GTEST_SKIP() << "this driver keeps no program binaries";
    {
        ProgramBinaries store(path, driver);
        EXPECT_EQ(draw(&store), compiled) << "compiled, kept";
        // Asserted, not just expected, because the blocks below read the file written here.
        ASSERT_TRUE(store.save());
    }
    {
        // A new store object, so whatever it holds comes from the file and not from the first
        // pass.
        ProgramBinaries store(path, driver);
        EXPECT_EQ(draw(&store), compiled) << "linked from the kept binaries";
    }
    // Entries that pass the file's checks but that the driver refuses: each is compiled again.
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::optional<ProgramBinaryMap> entries = decodeProgramBinaries(bytes, driver);
        ASSERT_TRUE(entries);
        ASSERT_FALSE(entries->empty());
        // Only the payload is overwritten; keys, formats and lengths stay. Encoding the map again
        // then gives a well-formed file for this driver, so the refusal has to come from the
        // driver and not from the decoder.
        for (auto& [key, binary] : *entries) binary.bytes.assign(binary.bytes.size(), 0x5a);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the next store opens the path.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << encodeProgramBinaries(driver, *entries);
    }
    {
        ProgramBinaries store(path, driver);
        EXPECT_EQ(draw(&store), compiled) << "refused binaries, compiled again";
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace eng::test
#endif
