/*
 * Checks the floating score text from its first frame to its removal. The text becomes a child of
 * the current camera, glides to a point in front of it and shrinks for about a second, then is
 * destroyed. The camera is found through a static handle that the set-up publishes, and one test
 * empties that handle to check the fallback.
 */
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/bike/camera_handle.h"
#include "game/track/score_text_3d.h"
#include "track_fixture.h"

namespace {

struct ScoreTextTest : TrackFixture {
    eng::Transform* camera = nullptr;

    void SetUp() override {
        TrackFixture::SetUp();
        // A turned rig with its camera off-centre; disabled so it holds still.
        eng::GameObject& rig = object("CameraRig", eng::Vec3(1.0f, -2.0f, -9.0f), eng::euler(10.0f, 30.0f, 5.0f));
        CameraHandle& handle = rig.addComponent<CameraHandle>();
        handle.setEnabled(false);
        eng::GameObject& cam = child(rig, "Camera", eng::Vec3(0.5f, 1.0f, 0.0f));
        handle.MyCamera = &cam.addComponent<eng::Camera>();
        camera = &cam.transform();
    }
};

} // namespace

TEST_F(ScoreTextTest, RidesWithTheCameraGlidesInFrontShrinksAndGoes) {
    const eng::Vec3 bike(1.5f, -5.0f, 0.0f);
    // The world-space difference is used as the starting local position without being rotated into
    // camera space. The turned rig makes the two differ, so a rotated offset would fail the check
    // below.
    const eng::Vec3 offset = bike - camera->position();
    eng::GameObject& text = object("ScoreText", bike);
    text.addComponent<ScoreText3D>();
    eng::Ref<eng::GameObject> ref(text);

    engine->frame();
    ASSERT_EQ(text.transform().parent(), camera);
    const eng::Vec3 target(0.0f, 0.0f, 7.0f);
    // The first frame already moves the text by 4 * dt, about 6.7 percent of the way from its
    // offset to the target.
    EXPECT_NEAR(glm::length(text.transform().localPosition() - (offset + (target - offset) * (4.0f * dt()))), 0.0f,
                1e-4f);
    EXPECT_NEAR(text.transform().localScale().x, 1.0f - dt(), 1e-6f);

    float distance = glm::length(text.transform().localPosition() - target);
    float scale = text.transform().localScale().x;
    for (int i = 0; i < 54; ++i) { // to 0.92 s
        engine->frame();
        ASSERT_TRUE(ref);
        const float d = glm::length(ref->transform().localPosition() - target);
        // Each frame leaves about 93 percent of the remaining distance, so it must keep falling
        // without reaching zero.
        EXPECT_LT(d, distance);
        EXPECT_LT(ref->transform().localScale().x, scale);
        distance = d;
        scale = ref->transform().localScale().x;
    }
    // 55 frames have passed in all, leaving a scale of 1 - 55/60, about 0.083.
    EXPECT_NEAR(scale, 1.0f - 55.0f * dt(), 1e-4f);
    frames(7); // to 1.03 s
    EXPECT_FALSE(ref);
}

TEST_F(ScoreTextTest, WithoutCameraStillGoesAfterASecond) {
    CameraHandle::CurrentCameraHandle->MyCamera = nullptr;
    eng::LogCapture log;
    eng::GameObject& text = object("ScoreText", eng::Vec3(0.0f, -5.0f, 0.0f));
    text.addComponent<ScoreText3D>();
    eng::Ref<eng::GameObject> ref(text);
    engine->frame();
    EXPECT_TRUE(log.contains("no current camera"));
    EXPECT_EQ(text.transform().parent(), nullptr);
    // With the first frame this makes 62 frames, or 1.03 s: the lifetime runs out even though
    // there is no parent.
    frames(61);
    EXPECT_FALSE(ref);
}
