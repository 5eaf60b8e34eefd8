/*
 * Checks the camera's conversions between world, screen and viewport, its rays, and how the main
 * camera is chosen. The parameterized tests run for several window sizes, fields of view and
 * poses; the fixture sets the screen size and builds one camera from the parameters. Points are
 * mostly written in the camera's own space, where z is the depth, and moved into the world by its
 * transform, so the expected values stay the same for every pose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::Camera;
using engine::Screen;
using engine::SceneObject;
using engine::Vec3;

// The tolerance is absolute and applies to each axis separately.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The rotation is in Euler angles in degrees. The name becomes part of the test's name, so it must
// be unique and made of letters and digits only.
struct ViewCase {
  const char* name;
  float fieldOfView;
  int width;
  int height;
  Vec3 position;
  Vec3 rotation;
};

class CameraProjection : public ::testing::TestWithParam<ViewCase> {
 protected:
  // The world is a member and therefore exists before any object is created here. The camera
  // belongs to its object, and the fixture merely points to it.
  void SetUp() override {
    const ViewCase& view = GetParam();
    Screen::SetSize(view.width, view.height);
    SceneObject& object = SceneObject::Create("Camera");
    object.GetTransform().SetPosition(view.position);
    object.GetTransform().SetEulerAngles(view.rotation);
    camera_ = &object.AddComponent<Camera>();
    camera_->SetFieldOfView(view.fieldOfView);
  }

  testing_support::TestWorld world_;
  Camera* camera_ = nullptr;
};

TEST_P(CameraProjection, WorldPointsComeBackFromTheScreen) {
  for (const Vec3 local : {Vec3(0.0f, 0.0f, 5.0f), Vec3(1.5f, -2.0f, 12.0f), Vec3(-7.0f, 3.0f, 40.0f)}) {
    const Vec3 world = camera_->GetTransform().TransformPoint(local);
    const Vec3 screen = camera_->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, local.z, 1e-3f) << "the depth is the distance along the view";
    // The tolerance grows with the depth, because a small error on the screen spreads with
    // distance: 0.005 at depth 5, 0.04 at depth 40.
    ExpectNear(camera_->ScreenToWorldPoint(screen), world, 1e-3f * local.z);
    ExpectNear(camera_->ViewportToWorldPoint(camera_->WorldToViewportPoint(world)), world, 1e-3f * local.z);
  }
}

TEST_P(CameraProjection, TheViewsEdgesAreTheScreensEdges) {
  const ViewCase& view = GetParam();
  const float depth = 10.0f;
  // The field of view is the full vertical angle, hence the half. For 60 degrees at depth 10 this
  // is 10 * tan(30) = 5.77, and in a 540 by 960 window the half width is 5.77 * 0.5625 = 3.25.
  const float halfHeight = depth * std::tan(view.fieldOfView * engine::kDegToRad * 0.5f);
  const float halfWidth = halfHeight * static_cast<float>(view.width) / static_cast<float>(view.height);
  const auto screenOf = [&](const Vec3& local) {
    return camera_->WorldToScreenPoint(camera_->GetTransform().TransformPoint(local));
  };
  const float w = static_cast<float>(view.width);
  const float h = static_cast<float>(view.height);
  ExpectNear(screenOf({0.0f, 0.0f, depth}), {w * 0.5f, h * 0.5f, depth}, 1e-2f);
  ExpectNear(screenOf({halfWidth, halfHeight, depth}), {w, h, depth}, 1e-2f);
  ExpectNear(screenOf({-halfWidth, -halfHeight, depth}), {0.0f, 0.0f, depth}, 1e-2f);
  // Viewport coordinates run from 0 to 1 over the screen, and the depth passes through unchanged.
  ExpectNear(camera_->ScreenToViewportPoint({w, h * 0.25f, 3.0f}), {1.0f, 0.25f, 3.0f}, 1e-5f);
  ExpectNear(camera_->ViewportToScreenPoint({0.5f, 1.0f, 3.0f}), {w * 0.5f, h, 3.0f}, 1e-4f);
}

TEST_P(CameraProjection, RaysLeaveTheNearPlaneThroughTheScreenPoint) {
  const ViewCase& view = GetParam();
  // Away from the centre on both axes, so that a swapped or mirrored axis shows up.
  const Vec3 screen{view.width * 0.8f, view.height * 0.3f, 0.0f};
  const engine::Ray ray = camera_->ScreenPointToRay(screen);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  // Back in camera space, the z of the origin is its distance along the view, which must be the
  // near plane and not the camera's position.
  const Vec3 fromCamera = camera_->GetTransform().InverseTransformPoint(ray.origin);
  EXPECT_NEAR(fromCamera.z, camera_->NearClipPlane(), 1e-4f);
  // Every point along the ray lands on the same screen point.
  for (const float distance : {1.0f, 10.0f, 100.0f}) {
    const Vec3 seen = camera_->WorldToScreenPoint(ray.GetPoint(distance));
    EXPECT_NEAR(seen.x, screen.x, 1e-2f);
    EXPECT_NEAR(seen.y, screen.y, 1e-2f);
  }
  const engine::Ray middle = camera_->ScreenPointToRay({view.width * 0.5f, view.height * 0.5f, 0.0f});
  ExpectNear(middle.direction, camera_->GetTransform().Forward(), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    FieldsOfViewAndWindowSizes, CameraProjection,
    ::testing::Values(ViewCase{"Portrait60", 60.0f, 540, 960, Vec3(0.0f, 6.0f, -10.0f), Vec3(20.0f, 0.0f, 0.0f)},
                      ViewCase{"ZoomedIn30", 30.0f, 540, 960, Vec3(3.0f, 1.0f, 2.0f), Vec3(-10.0f, 45.0f, 0.0f)},
                      ViewCase{"Landscape90", 90.0f, 1920, 1080, Vec3(0.0f), Vec3(0.0f, 180.0f, 5.0f)},
                      ViewCase{"LargePortrait60", 60.0f, 1080, 1920, Vec3(-5.0f, 2.0f, 30.0f), Vec3(35.0f, -70.0f, 0.0f)}),
    [](const ::testing::TestParamInfo<ViewCase>& view) { return std::string(view.param.name); });

TEST(CameraProjection, PointsBehindTheCameraHaveNegativeDepth) {
  testing_support::TestWorld world;
  Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
  // A new camera stands at the origin and looks along +Z, so z = -4 is behind it.
  EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, -4.0f}).z, 0.0f);
}

TEST(MainCamera, IsTheFirstEnabledCameraTaggedMainCamera) {
  testing_support::TestWorld world;
  EXPECT_EQ(Camera::Main(), nullptr);
  // Created first and enabled throughout, but without the tag, so it must be passed over even when
  // no other camera is left.
  SceneObject& untagged = SceneObject::Create("Side");
  untagged.AddComponent<Camera>();
  SceneObject& first = SceneObject::Create("First");
  first.SetTag("MainCamera");
  Camera& firstCamera = first.AddComponent<Camera>();
  SceneObject& second = SceneObject::Create("Second");
  second.SetTag("MainCamera");
  Camera& secondCamera = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &firstCamera);
  firstCamera.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &secondCamera);
  // Switching off the whole object counts the same as disabling the camera component.
  second.SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // The choice is made afresh from the cameras that are enabled now, so the first one wins again
  // once it is back.
  firstCamera.SetEnabled(true);
  EXPECT_EQ(Camera::Main(), &firstCamera);
}

}  // namespace
