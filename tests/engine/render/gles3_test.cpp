// The GL backend on an offscreen context (Mesa's software renderer where there is no GPU).
// Skipped where no EGL display exists.
#if SKYVANE_TEST_GLES3
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/camera.h"
#include "engine/render/gles3/gles3_render_backend.h"
#include "engine/render/gles3/offscreen_gl_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/render.h"
#include "engine/render/text_mesh.h"
#include "engine/render/textures.h"

namespace eng::test {
namespace {

constexpr int kW = 320, kH = 180;

struct GLScene : ::testing::Test {
    std::unique_ptr<OffscreenGLContext> gl;
    std::unique_ptr<Engine> engine;
    Render* render = nullptr;
    Camera* camera = nullptr;
    GLES3RenderBackend* backend = nullptr;
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;

    void SetUp() override {
        gl = OffscreenGLContext::create(kW, kH);
        if (!gl) GTEST_SKIP() << "no offscreen GL context";
        auto made = GLES3RenderBackend::create();
        ASSERT_NE(made, nullptr);
        made->setFramebuffer(gl->framebuffer());
        backend = made.get();
        engine = std::make_unique<Engine>();
        render = &engine->addModule<Render>(std::move(made));
        render->setViewport(kW, kH);
        render->settings().fog = false;
        camera = &engine->createObject("Camera").addComponent<Camera>();
        camera->clearColor = {0, 0, 0.5f, 1};
    }
    void TearDown() override {
        engine.reset(); // the backend frees its GL objects while the context is current
        gl.reset();
    }
    MeshRenderer& add(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& m, const Vec3& at) {
        GameObject& o = engine->createObject("Thing");
        o.transform().setPosition(at);
        return o.addComponent<MeshRenderer>(mesh, m);
    }
    void draw() {
        engine->frame();
        ASSERT_TRUE(render->readPixels(pixels, w, h));
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
    }
    // x from the left, y from the top.
    Color at(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    bool isClear(const Color& c) const { return c.r < 0.02f && c.g < 0.02f && std::fabs(c.b - 0.5f) < 0.02f; }
};

TEST_F(GLScene, LitBoxShowsInTheMiddleAndTheScreenshotIsWritten) {
    auto red = makeMaterial({1, 0, 0, 1});
    MeshRenderer& box = add(makeBox({2, 2, 2}), red, {0, 0, 6});
    box.transform().setEulerAngles({20, 30, 0});
    draw();
    const Color mid = at(kW / 2, kH / 2);
    EXPECT_GT(mid.r, 0.2f);
    EXPECT_LT(mid.g, 0.05f);
    EXPECT_EQ(mid.a, 1.0f);
    EXPECT_TRUE(isClear(at(2, 2)));
    EXPECT_TRUE(isClear(at(kW - 3, kH - 3)));

    const auto path = std::filesystem::temp_directory_path() / ("skyvane_render_box_" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(path);
    ASSERT_TRUE(render->screenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

TEST_F(GLScene, ImageIsNotMirrored) {
    // A box up and to the right lands in the upper right of the image.
    add(makeBox(), makeMaterial({0, 1, 0, 1}), {2.5f, 1.2f, 8});
    draw();
    int upperRight = 0, lowerLeft = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The choice picks which counter to raise. Green outside the upper right quarter
            // counts as lowerLeft, even in the other two corners, so a flip along either axis is
            // noticed.
            if (at(x, y).g > 0.2f) (x > kW / 2 && y < kH / 2 ? upperRight : lowerLeft)++;
        }
    }
    EXPECT_GT(upperRight, 50);
    EXPECT_EQ(lowerLeft, 0);
}

TEST_F(GLScene, AViewAtHalfScaleCoversTheScreenAsTheFullOneDoes) {
    // Drawn into a quarter of the pixels and scaled up: the same picture, softer at the edges;
    // not a quarter-size picture in a corner, nor the screen's framebuffer left unscaled.
    add(makeBox({2, 2, 2}), makeMaterial({0, 1, 0, 1}), {1.6f, 0.7f, 6});
    add(makeBox({2, 2, 2}), makeMaterial({1, 0, 0, 1}), {-1.6f, -0.7f, 7});
    const auto classes = [&] {
        std::vector<int> c(pixels.size() / 4);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const Color p = at(x, y);
                c[static_cast<std::size_t>(y) * kW + x] = isClear(p) ? 0 : p.g > p.r ? 1 : 2;
            }
        }
        return c;
    };
    // Scaled up by a blit (native) and by a draw (the browser's way).
    for (const bool byDraw : {false, true}) {
        SCOPED_TRACE(byDraw ? "by a draw" : "by a blit");
        backend->scaleUpByDraw(byDraw);
        // The scaled frame first, so nothing of a full-size frame is left on the screen for it.
        render->renderScale().fix(0.5f);
        draw();
        const std::vector<int> half = classes();
        render->renderScale().fix(1.0f);
        draw();
        const std::vector<int> full = classes();
        ASSERT_EQ(full.size(), half.size());
        std::size_t differ = 0, shown = 0;
        for (std::size_t i = 0; i < full.size(); ++i) {
            differ += full[i] != half[i];
            shown += full[i] != 0;
        }
        EXPECT_GT(shown, 500u);
        EXPECT_LT(differ, shown / 10) << "of " << shown << " drawn pixels";
    }
}

TEST_F(GLScene, InsideOfTheTubeIsVisibleAndTheOutsideIsCulled) {
    auto road = makeMaterial({1, 1, 1, 1}, makeStripes(64, 4, 1, 0.1f, {1, 1, 0, 1}, {0.4f, 0.4f, 0.4f, 1}));
    // Unlit, so that dark shading cannot be mistaken for the clear colour's lack of red and green.
    road->unlit = true;
    MeshRenderer& tube = add(makeTubeSegment(), road, {0, 0, 0});
    draw();
    EXPECT_FALSE(isClear(at(kW / 2, kH - 5))); // the floor below the camera
    EXPECT_FALSE(isClear(at(kW / 2, 5)));      // the ceiling
    TubeOptions outward;
    outward.inward = false;
    // The camera stays inside the tube, so it now looks at the back faces. These are culled, and
    // the clear colour shows through.
    tube.setMesh(makeTubeSegment(outward));
    draw();
    EXPECT_TRUE(isClear(at(kW / 2, kH - 5)));
}

TEST_F(GLScene, InstancedBatchesDrawEveryCopy) {
    const auto box = makeBox({0.5f, 0.5f, 0.5f});
    std::shared_ptr<Material> mats[3] = {makeMaterial({1, 0, 0, 1}), makeMaterial({0, 1, 0, 1}), makeMaterial({1, 1, 1, 1})};
    for (auto& m : mats) m->unlit = true;
    // The grid is 11 columns by 9 rows, centred on the view. With 0.9 between boxes 0.5 wide none
    // hides another, which the area comparison below depends on.
    for (int i = 0; i < 99; ++i) add(box, mats[i % 3], Vec3((i % 11 - 5) * 0.9f, (i / 11 - 4) * 0.9f, 12));
    draw();
    EXPECT_EQ(render->stats().drawCalls, 3);
    int red = 0, green = 0, white = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Color c = at(x, y);
            // Each comparison adds 0 or 1, so these are pixel counts.
            red += c.r > 0.9f && c.g < 0.1f;
            green += c.g > 0.9f && c.r < 0.1f;
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
        }
    }
    // 33 boxes each: about the same area per colour.
    EXPECT_GT(red, 1000);
    // Equal numbers of boxes should cover about equal areas. A batch that lost copies, or drew
    // them on top of each other, would move the ratio away from 1.
    EXPECT_NEAR(static_cast<double>(green) / red, 1.0, 0.15);
    EXPECT_NEAR(static_cast<double>(white) / red, 1.0, 0.15);
}

TEST_F(GLScene, ParticlesAndTextAddLight) {
    GameObject& fx = engine->createObject("Fx");
    fx.transform().setPosition({-2, 0, 8});
    auto& ps = fx.addComponent<ParticleSystem>();
    ps.burstCount = 40;
    // With no steady emission the 40 particles of the burst are the whole effect.
    ps.emissionRate = 0;
    ps.startSpeed = {0.5f, 1.0f};
    ps.startSize = {0.6f, 0.6f};
    ps.shape = EmitShape::Sphere;
    GameObject& label = engine->createObject("Label");
    label.transform().setPosition({2, 0, 8});
    auto& text = label.addComponent<TextMesh>("88");
    text.setCharacterSize(1.5f);
    text.setColor({1, 1, 0, 1});
    draw();
    int lit = 0, yellow = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Color c = at(x, y);
            // The particles are left of the middle and the text is right of it, so each half of
            // the image tests one of them. The clear colour has no red, so red here must come from
            // the effect.
            if (x < kW / 2) lit += c.r > 0.3f;
            // Blue may go up to 0.6 because the background's 0.5 can remain under the yellow.
            if (x > kW / 2) yellow += c.r > 0.9f && c.g > 0.9f && c.b < 0.6f;
        }
    }
    EXPECT_GT(lit, 100);
    EXPECT_GT(yellow, 100);
}

TEST_F(GLScene, FogHidesTheFarEnd) {
    render->settings().fog = true;
    render->settings().fogStart = 10;
    render->settings().fogEnd = 40;
    // The fog has the clear colour, so a fully fogged object cannot be told from the background.
    render->settings().fogColor = {0, 0, 0.5f, 1};
    auto white = makeMaterial({1, 1, 1, 1});
    white->unlit = true;
    add(makeBox({4, 4, 1}), white, {0, 0, 5});
    draw();
    // At distance 5 the box is nearer than the fog's start at 10 and keeps its full white.
    EXPECT_GT(at(kW / 2, kH / 2).r, 0.95f);
    // add() names its objects "Thing", and this scene has one. At 60 it is past the fog's end at
    // 40.
    engine->find("Thing")->transform().setPosition({0, 0, 60});
    draw();
    EXPECT_TRUE(isClear(at(kW / 2, kH / 2)));
}

// Each pair must draw the same image (lighting to one step of rounding): no texture samples as
// white, and the backend's shortcuts change no pixel: fog nearer than its start adds nothing,
// and a flat mesh is lit the same per vertex as per pixel.
TEST_F(GLScene, ShortcutsDrawWhatTheFullLookDraws) {
    const auto white = std::make_shared<Texture>(4, 4, Color{1, 1, 1, 1});
    const auto flatBox = makeBox({2, 2, 2});
    // The same box with one triangle whose normals disagree, behind the camera: the mesh is no
    // longer flat, so it is lit per pixel.
    Mesh bent = *flatBox;
    // The index of the first new vertex, taken before the arrays grow; the new triangle uses it
    // and the two after it.
    const auto first = static_cast<std::uint32_t>(bent.positions.size());
    bent.positions.insert(bent.positions.end(), {Vec3(0, 0, -20), Vec3(1, 0, -20), Vec3(0, 1, -20)});
    bent.normals.insert(bent.normals.end(), {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)});
    // Colours and texture coordinates may be absent. Where present they must keep one entry per
    // position, so they grow by three as well.
    if (!bent.uvs.empty()) bent.uvs.insert(bent.uvs.end(), 3, Vec2(0.0f));
    if (!bent.colors.empty()) bent.colors.insert(bent.colors.end(), 3, Color{});
    bent.indices.insert(bent.indices.end(), {first, first + 1, first + 2});
    const auto bentBox = Mesh::finish(std::move(bent));
    struct Case {
        const char* name;
        bool unlit;
        bool textured;
        bool fog; // on, starting well behind the box
        bool perPixel;
    };
    const Case pairs[][2] = {
        {{"lit", false, false, false, false}, {"lit, white texture", false, true, false, false}},
        {{"unlit", true, false, false, false}, {"unlit, white texture", true, true, false, false}},
        {{"lit", false, true, false, false}, {"lit, fog beyond", false, true, true, false}},
        {{"lit per vertex", false, true, false, false}, {"lit per pixel", false, true, false, true}},
    };
    MeshRenderer& box = add(flatBox, nullptr, {0, 0, 6});
    box.transform().setEulerAngles({20, 30, 0});
    // Draws the shared box with one combination of settings and returns a copy of the image, since
    // the next draw overwrites pixels. Material, mesh and fog are set again on each call, so
    // nothing carries over from the case before.
    auto drawCase = [&](const Case& c) {
        auto m = makeMaterial({0.8f, 0.5f, 0.3f, 1}, c.textured ? white : nullptr);
        m->unlit = c.unlit;
        m->emission = {0.1f, 0.0f, 0.05f, 1};
        render->settings().fog = c.fog;
        render->settings().fogStart = 50;
        render->settings().fogEnd = 60;
        // Green fog makes a leak visible: the box is nearer than the start at 50, so any fog added
        // would change the image.
        render->settings().fogColor = {0, 1, 0, 1};
        box.setMaterial(m);
        box.setMesh(c.perPixel ? bentBox : flatBox);
        draw();
        return pixels;
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair[0].name) + " against " + pair[1].name);
        const std::vector<std::uint8_t> a = drawCase(pair[0]);
        const std::vector<std::uint8_t> b = drawCase(pair[1]);
        ASSERT_EQ(a.size(), b.size());
        int worst = 0;
        // Bytes are widened to int before the subtraction, so a negative difference is kept and
        // abs gives the true distance.
        for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        // Lighting per vertex and per pixel may round differently by one step. The other pairs
        // have to match exactly.
        EXPECT_LE(worst, pair[1].perPixel ? 1 : 0);
        // Two empty images would also be equal.
        EXPECT_GT(at(kW / 2, kH / 2).r, 0.1f); // the box is there
    }
}

// Additive light in fog fades toward black (leaving what is behind it), never toward the fog.
TEST_F(GLScene, AdditiveLightFadesOutInFog) {
    render->settings().fog = true;
    render->settings().fogStart = 1;
    render->settings().fogEnd = 2;
    render->settings().fogColor = {0, 1, 0, 1};
    GameObject& fx = engine->createObject("Fx");
    // At 30 the effect is far past the fog's end at 2. If it faded toward the fog colour, its
    // additive blend would add green to the middle.
    fx.transform().setPosition({0, 0, 30});
    auto& ps = fx.addComponent<ParticleSystem>();
    ps.burstCount = 40;
    ps.emissionRate = 0;
    ps.startSpeed = {0.0f, 0.1f};
    ps.startSize = {8.0f, 8.0f};
    draw();
    EXPECT_TRUE(isClear(at(kW / 2, kH / 2)));
}

// Pixels that do not fit the size: logged once, and drawn white on every frame, not only the first.
TEST_F(GLScene, BrokenTextureIsLoggedOnceAndDrawnWhiteEveryFrame) {
    // Filled with red, so a white result shows that these pixels were not used.
    auto broken = std::make_shared<Texture>(4, 4, Color{1, 0, 0, 1});
    broken->name = "broken";
    // A 4 by 4 texture has 16 pixels, so 8 entries cannot fill it.
    broken->pixels.resize(8);
    auto m = makeMaterial({1, 1, 1, 1}, broken);
    m->unlit = true;
    add(makeBox({2, 2, 2}), m, {0, 0, 6});
    // Starts before the first draw, so that it catches a line logged on first use; the count below
    // then covers all three frames.
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        draw();
        const Color mid = at(kW / 2, kH / 2);
        EXPECT_GT(mid.r, 0.95f);
        EXPECT_GT(mid.g, 0.95f);
        EXPECT_GT(mid.b, 0.95f);
    }
    EXPECT_EQ(log.count("texture 'broken'"), 1u);
}

TEST_F(GLScene, SteadyFramesAllocateNothing) {
    if (!allocationCounting()) GTEST_SKIP() << "allocation counting is off under the sanitizer";
    const auto box = makeBox();
    auto a = makeMaterial({1, 0, 0, 1}, makeChecker(16, 16, 4, {0, 0, 0, 1}, {1, 1, 1, 1}));
    for (int i = 0; i < 30; ++i) add(box, a, Vec3(i % 6 - 3, i / 6 - 2, 15));
    GameObject& label = engine->createObject("Label");
    label.transform().setPosition({0, 2, 8});
    label.addComponent<TextMesh>("1234");
    // The first frames create GPU objects and grow buffers, which may allocate; the count is taken
    // once that is over.
    for (int i = 0; i < 5; ++i) engine->frame(); // uploads happen here
    const std::size_t before = allocationCount();
    // Calls the renderer alone, so allocations elsewhere in an engine frame do not count.
    for (int i = 0; i < 5; ++i) render->render(*engine);
    EXPECT_EQ(allocationCount(), before);
}

// A look prepared in one frame shows nothing there, and the frame that first really draws it then
// uploads nothing and builds nothing (the driver's build of a new state allocates).
TEST_F(GLScene, PreparedLooksDrawNothingAndSpareTheirFirstFrame) {
    if (!allocationCounting()) GTEST_SKIP() << "allocation counting is off under the sanitizer";
    const auto box = makeBox({2, 2, 2});
    auto checker = makeMaterial({1, 0, 0, 1}, makeChecker(16, 16, 4, {0, 0, 0, 1}, {1, 1, 1, 1}));
    auto glow = makeMaterial({0, 1, 0, 1});
    glow->blend = BlendMode::Additive;
    render->prepare(*box, *checker);
    render->prepare(*box, *glow);
    render->prepareQuads(ParticleSystem::defaultMaterial(), nullptr);
    render->prepareQuads(TextMesh::defaultMaterial(), BitmapFont::builtin()->texture.get());
    draw();
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) ASSERT_TRUE(isClear(at(x, y))) << "a prepared look showed at " << x << "," << y;
    }

    add(box, checker, {-2, 0, 8});
    add(box, glow, {2, 0, 8});
    GameObject& label = engine->createObject("Label");
    label.transform().setPosition({0, 2, 8});
    label.addComponent<TextMesh>("+10");
    const std::size_t before = allocationCount();
    render->render(*engine);
    EXPECT_EQ(allocationCount(), before);
    draw();
    EXPECT_FALSE(isClear(at(kW / 2 - 40, kH / 2))) << "the prepared looks draw when used";
}

} // namespace
} // namespace eng::test
#endif
