#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Ray.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnabledInstances.h"

namespace engine {

template <class C>
class TypeBuilder;

// What a camera's picture starts from: the scene's sky (its background colour when the scene
// has no sky material), a solid colour, the previous camera's picture with fresh depth, or
// the previous picture as it is.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
IRONCOURSE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

// A perspective view of the scene from its object's transform, looking along the object's +Z
// with +Y up, over the whole screen. Screen points are pixels from the lower-left corner with
// z the distance in front of the camera in world units; viewport points are the same with x
// and y from 0 to 1. Cameras draw in order of depth, lowest first.
//
// Data: {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
//        "clearFlags": "Skybox", "backgroundColor": "#314D79", "depth": 0}
class Camera final : public Component {
 public:
  // The first enabled camera tagged "MainCamera", or nullptr.
  static Camera* Main();
  // Enabled cameras, in the order they were enabled.
  static const std::vector<Camera*>& AllCameras();

  // Vertical field of view in degrees (kept within 1e-3 and 179).
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  const Color& BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  LayerMask CullingMask() const { return cullingMask_; }
  void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }

  // The screen's size in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // From the near plane through the point, direction unit length.
  Ray ScreenPointToRay(const Vec3& screen) const;
  Ray ViewportPointToRay(const Vec3& viewport) const;

  Mat4 WorldToCameraMatrix() const;
  Mat4 CameraToWorldMatrix() const;
  // Camera space to OpenGL clip space.
  Mat4 ProjectionMatrix() const;
  CameraView View() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Camera>& type);

 private:
  float TanHalfFieldOfView() const;

  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.192f, 0.302f, 0.475f, 1.0f};
  float depth_ = 0.0f;
  LayerMask cullingMask_ = LayerMask::Everything();
  EnabledInstances<Camera>::Slot enabledSlot_;
};

}  // namespace engine
