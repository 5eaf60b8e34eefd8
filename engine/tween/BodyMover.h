#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

// How tweens of rigid bodies (Tweens::MoveBody, Tweens::RotateBody) write a body's pose. Until
// the physics layer says otherwise they set the transform's world pose; physics installs writers
// that move the body through the physics engine (a kinematic move to the pose) when its module
// is created, and installs the defaults again when it goes.
class BodyMover {
 public:
  using PositionWriter = void (*)(Transform& body, const Vec3& worldPosition);
  using RotationWriter = void (*)(Transform& body, const Quat& worldRotation);

  static void Install(PositionWriter position, RotationWriter rotation);
  static void InstallDefaults();

  static void MovePosition(Transform& body, const Vec3& worldPosition);
  static void MoveRotation(Transform& body, const Quat& worldRotation);
};

}  // namespace engine
