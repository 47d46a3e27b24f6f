/*
 * Checks how a camera maps world points to screen pixels and back, and how its field of view,
 * screen rectangle and orthographic mode shape that mapping. Each test builds its own scene,
 * changes the camera's transform or settings, then compares projected points with values worked
 * out by hand. Screen points carry pixels in x and y, with the distance along the view direction
 * in z.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace eng::test {
namespace {

// The scene's default viewport has to be this size, since the expected centre (640, 360) is
// derived from it.
constexpr float kW = 1280.0f, kH = 720.0f;

TEST(RenderCamera, PointsProjectAsTheLeftHandedAxesSay) {
    RenderScene s;
    const Camera& c = s.camera;
    const Vec3 ahead = c.worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, kW / 2, 1e-3f);
    EXPECT_NEAR(ahead.y, kH / 2, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(c.worldToScreenPoint({1, 0, 10}).x, kW / 2); // +x: right half
    EXPECT_LT(c.worldToScreenPoint({0, 1, 10}).y, kH / 2); // +y: upper half (pixels run down)
    EXPECT_LT(c.worldToScreenPoint({0, 0, -10}).z, 0.0f);  // behind
    // The vertical field of view spans the screen height.
    const float edge = 10.0f * std::tan(0.5f * c.fieldOfView * kDegToRad);
    EXPECT_NEAR(c.worldToScreenPoint({0, edge, 10}).y, 0.0f, 1e-2f);
}

TEST(RenderCamera, AMinimumAcrossWidensTheViewOnANarrowScreenOnly) {
    RenderScene s;
    Camera& c = s.camera;
    c.fieldOfView = 60.0f;
    c.minHorizontalFov = 56.0f;
    // A point 28 degrees to the side: at the edge of a portrait screen, inside a landscape one.
    const Vec3 side{10.0f * std::tan(28.0f * kDegToRad), 0.0f, 10.0f};
    const Vec2 portrait{720.0f, 1560.0f};
    // Half the minimum is 28 degrees, so this point lands on the right edge, x = 720.
    EXPECT_NEAR(c.worldToScreenPoint(side, portrait).x, portrait.x, 0.5f);
    // Taken while the minimum is still set, so the last check can compare it with the matrix made
    // without one.
    const Mat4 wide = c.projectionMatrix(kW / kH);
    c.minHorizontalFov = 0.0f;
    // The 60 degree vertical field alone gives a half-width of tan 30 * 720 / 1560 = 0.27 per unit
    // of depth; the point sits at 0.53, about twice that, near x = 1078.
    EXPECT_GT(c.worldToScreenPoint(side, portrait).x, portrait.x * 1.4f); // well off the screen without it
    EXPECT_EQ(c.projectionMatrix(kW / kH), wide);                         // landscape: the vertical field rules
}

TEST(RenderCamera, DepthOrderFollowsTheViewDirection) {
    RenderScene s;
    const Mat4 vp = s.camera.viewProjection();
    // These are clip-space values, so depths compare only after the division by w.
    const Vec4 nearP = vp * Vec4(0, 0, 2, 1), farP = vp * Vec4(0, 0, 50, 1);
    EXPECT_LT(nearP.z / nearP.w, farP.z / farP.w); // GL depth grows away from the camera
    EXPECT_GT(nearP.w, 0.0f);
}

TEST(RenderCamera, TurnedAndMovedCameraSeesAlongItsForward) {
    RenderScene s;
    s.camera.transform().setPosition({0, 2, -12});
    s.camera.transform().setEulerAngles({0, 90, 0}); // looks along +x
    const Vec3 p = s.camera.worldToScreenPoint({10, 2, -12});
    EXPECT_NEAR(p.x, kW / 2, 1e-2f);
    EXPECT_NEAR(p.y, kH / 2, 1e-2f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    // Its right is -z now.
    EXPECT_GT(s.camera.worldToScreenPoint({10, 2, -13}).x, kW / 2);
}

TEST(RenderCamera, ScreenRayRoundTrip) {
    RenderScene s;
    s.camera.transform().setPosition({1, -3, 4});
    s.camera.transform().setEulerAngles({10, -20, 5});
    const Vec3 world(3, -2, 20);
    const Vec3 screen = s.camera.worldToScreenPoint(world);
    const ViewRay ray = s.camera.screenPointToRay(Vec2(screen));
    // Measured from the ray's own origin, so the check holds wherever along the line the ray
    // starts.
    const Vec3 toPoint = glm::normalize(world - ray.origin);
    EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f);
    const ViewRay centre = s.camera.screenPointToRay({kW / 2, kH / 2});
    EXPECT_GT(glm::dot(centre.direction, s.camera.transform().forward()), 0.99999f);
}

TEST(RenderCamera, ViewportRectAndAspectFollowTheScreen) {
    RenderScene s;
    s.render.setViewport(1000, 500);
    s.camera.rect = ViewportRect{0.5f, 0.0f, 0.5f, 1.0f}; // right half
    // The rect holds fractions of the screen: 0.5 * 1000 gives both the left edge and the width,
    // and 500 x 500 makes the aspect 1.
    EXPECT_EQ(s.camera.pixelRect(), (PixelRect{500, 0, 500, 500}));
    EXPECT_FLOAT_EQ(s.camera.aspect(), 1.0f);
    // The centre of the right half: 500 + 500 / 2.
    EXPECT_NEAR(s.camera.worldToScreenPoint({0, 0, 10}).x, 750.0f, 1e-2f);
    const auto& f = s.frame();
    ASSERT_EQ(f.views.size(), 1u);
    EXPECT_EQ(f.views[0].viewport, (PixelRect{500, 0, 500, 500}));
    EXPECT_EQ(f.size.width, 1000);
}

TEST(RenderCamera, OrthographicSizeIsHalfTheViewHeight) {
    RenderScene s;
    s.camera.orthographic = true;
    s.camera.orthographicSize = 4.0f;
    // With a size of 4 the view reaches 4 units above its centre, so y = 4 falls on the top row.
    EXPECT_NEAR(s.camera.worldToScreenPoint({0, 4, 10}).y, 0.0f, 1e-2f);
    EXPECT_NEAR(s.camera.worldToScreenPoint({0, 4, 90}).y, 0.0f, 1e-2f); // no perspective
}

} // namespace
} // namespace eng::test
