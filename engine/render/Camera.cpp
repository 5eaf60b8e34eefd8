/*
 * Gives a scene object a perspective view and converts points between world, viewport and screen
 * space. The camera looks along its own +z; the viewport runs from 0 to 1 across the picture,
 * screen points are in pixels, and in both z carries the distance along the view axis. Screen
 * conversions go through the viewport ones, and rays join two points of the same viewport position
 * at different distances. View() gathers the matrices and derived values in one CameraView.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/scene/SceneObject.h"

namespace engine {

IRONCOURSE_TYPE(Camera, Component);

// Searches enabled cameras only; the first with the tag wins, and the result is null when there is
// none.
Camera* Camera::Main() {
  for (Camera* camera : EnabledInstances<Camera>::All()) {
    if (camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() { return EnabledInstances<Camera>::All(); }

// Remove works from the slot handed to Add here, so the two calls must stay paired.
void Camera::OnEnable() { EnabledInstances<Camera>::Add(*this, enabledSlot_); }
void Camera::OnDisable() { EnabledInstances<Camera>::Remove(enabledSlot_); }

// At 0 degrees the tangent used as a divisor would be 0, and towards 180 it grows without bound;
// 200 becomes 179.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1e-3f, 179.0f); }

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
// The casts avoid integer division: 540 by 960 gives 0.5625 instead of 0.
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

// Half the picture's height at distance 1. At 90 degrees it is 1, so at distance 5 the picture is
// 10 units high.
float Camera::TanHalfFieldOfView() const { return std::tan(fieldOfView_ * kDegToRad * 0.5f); }

Mat4 Camera::CameraToWorldMatrix() const {
  const Transform& transform = GetTransform();
  // Rotates first, then moves. The object's scale is left out, so scaling it does not distort the
  // view.
  return glm::translate(Mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
}

Mat4 Camera::WorldToCameraMatrix() const { return glm::inverse(CameraToWorldMatrix()); }

Mat4 Camera::ProjectionMatrix() const {
  // Left-handed to match +z as forward, with clip depth from -1 to 1 as OpenGL expects by default.
  return glm::perspectiveLH_NO(fieldOfView_ * kDegToRad, Aspect(), nearClipPlane_, farClipPlane_);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 local = Vec3(WorldToCameraMatrix() * Vec4(world, 1.0f));
  const float tangent = TanHalfFieldOfView();
  // Points on the camera's plane have no projection; they map to the middle.
  const float depth = std::abs(local.z) < kEpsilon ? kEpsilon : local.z;
  // With a 90 degree field, aspect 1 and a local point (1, 0, 2), device is (0.5, 0) and the
  // result (0.75, 0.5, 2).
  const Vec2 device{local.x / (depth * tangent * Aspect()), local.y / (depth * tangent)};
  // Returns the true local z, not the substituted depth, so a negative z tells that the point is
  // behind the camera.
  return {device.x * 0.5f + 0.5f, device.y * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const float tangent = TanHalfFieldOfView();
  const Vec2 device{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f};
  // Undoes WorldToViewportPoint: (0.75, 0.5, 2) gives device (0.5, 0) and local (1, 0, 2) with the
  // same camera. A z of 0 always gives the camera's own position.
  const Vec3 local{device.x * viewport.z * tangent * Aspect(), device.y * viewport.z * tangent, viewport.z};
  return Vec3(CameraToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
// screen.z is a distance in world units, not pixels.
Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  const Vec3 onNearPlane = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
  const Vec3 beyond = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_ + 1.0f});
  // The difference spans one unit of depth, so it is 1 long at the centre and longer towards the
  // edges: about 1.41 at the top middle with a 90 degree field.
  return {onNearPlane, beyond - onNearPlane};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

CameraView Camera::View() const {
  CameraView view;
  const Transform& transform = GetTransform();
  view.worldToCamera = WorldToCameraMatrix();
  view.projection = ProjectionMatrix();
  // The right-hand matrix applies first: world to camera, then camera to clip. The frustum below
  // is built from this product, so it must be set before.
  view.worldToClip = view.projection * view.worldToCamera;
  view.position = transform.Position();
  view.forward = transform.Forward();
  view.right = transform.Right();
  view.up = transform.Up();
  view.frustum = Frustum(view.worldToClip);
  view.cullingMask = cullingMask_;
  view.pixelSize = {PixelWidth(), PixelHeight()};
  // Pixels per world unit at distance 1; divide by the distance for others. With 960 pixels and 90
  // degrees it is 480, so 2 units at distance 10 cover 96 pixels.
  view.pixelsPerUnit = static_cast<float>(PixelHeight()) * 0.5f / TanHalfFieldOfView();
  return view;
}

void Camera::Describe(TypeBuilder<Camera>& type) {
  // enabledSlot_ is not listed, as it is bookkeeping that OnEnable renews.
  type.Field("fieldOfView", &Camera::fieldOfView_)
      .Field("nearClipPlane", &Camera::nearClipPlane_)
      .Field("farClipPlane", &Camera::farClipPlane_)
      .Field("clearFlags", &Camera::clearFlags_)
      .Field("backgroundColor", &Camera::backgroundColor_)
      .Field("depth", &Camera::depth_)
      .Field("cullingMask", &Camera::cullingMask_);
}

}  // namespace engine
