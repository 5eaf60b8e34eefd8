// Moves, scales and turns of transforms, and of rigid bodies through the body mover.

#include "engine/scene/Transform.h"
#include "engine/tween/TransformProperties.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace tween_detail {

// For kinds that need nothing but the transform, which then is the record's target.
Tween TransformTween(const TweenKind& kind, Transform& transform, const Vec4& end, float duration) {
  return TransformTween(kind, transform, &transform, end, duration);
}

// `target` is what the kind's functions cast back, so it must be of the type they expect; the
// owner is passed separately, because a payload target says nothing about the scene object.
Tween TransformTween(const TweenKind& kind, Transform& transform, void* target, const Vec4& end, float duration) {
  return TweenRunner::Current().Create(kind, target, &transform.Owner(), end, duration);
}

}  // namespace tween_detail

namespace {

using namespace tween_detail;

template <class Property>
constexpr TweenKind kVectorKind{
    // The starting value is read when this start function runs, not when the tween is requested,
    // so earlier changes to the property count.
    [](TweenRecord& record) { StartLinear(record, Vec4(Property::Get(TransformOf(record)), 0.0f)); },
    [](TweenRecord& record, TweenStep step) {
      Property::Set(TransformOf(record), Vec3(LinearValue(record, step.amount)));
    },
    &ReverseLinear};

template <class Property, int axis>
constexpr TweenKind kAxisKind{
    [](TweenRecord& record) { StartLinear(record, Vec4(Property::Get(TransformOf(record))[axis], 0.0f, 0.0f, 0.0f)); },
    [](TweenRecord& record, TweenStep step) {
      // The whole vector is read again at each step and only one component replaced, so separate
      // tweens can drive x and y of the same transform without undoing each other.
      Vec3 value = Property::Get(TransformOf(record));
      value[axis] = LinearValue(record, step.amount).x;
      Property::Set(TransformOf(record), value);
    },
    &ReverseLinear};

template <class Property>
constexpr TweenKind kEulerKind{
    [](TweenRecord& record) {
      const Quat from = Property::Get(TransformOf(record));
      // The end is worked out from the angles together with the current rotation, and the step
      // then blends rotations instead of single angles.
      StartRotation(record, from, EulerTarget(record, from));
    },
    [](TweenRecord& record, TweenStep step) {
      Property::Set(TransformOf(record), RotationValue(record, step.amount));
    },
    &ReverseRotation};

// Stores only the starting rotation; change keeps the turn in Euler degrees.
constexpr TweenKind kAddLocalRotation{
    [](TweenRecord& record) { record.start = PackRotation(TransformOf(record).LocalRotation()); },
    [](TweenRecord& record, TweenStep step) {
      // Scaling the angles before building the rotation keeps turns beyond 360 degrees: for 720
      // about one axis, half way is 360, whereas a blend towards the final rotation would see no
      // turn at all.
      const Quat turn = EulerRotation(Vec3(record.change) * step.amount);
      // The turn is the right-hand factor, so it acts about the transform's own axes as they were
      // at the start.
      TransformOf(record).SetLocalRotation(UnpackRotation(record.start) * turn);
    },
    nullptr};

constexpr TweenKind kLookAt{
    [](TweenRecord& record) {
      const Transform& transform = TransformOf(record);
      const Quat from = transform.Rotation();
      // change holds the world point until here. The direction is fixed once, so moving the
      // transform during the tween does not re-aim it.
      const Vec3 direction = Vec3(record.change) - transform.Position();
      // A point at the transform's own position gives no direction to look in, so the current
      // rotation becomes the end and the tween turns nothing.
      StartRotation(record, from, glm::length(direction) < kEpsilon ? from : LookRotation(direction));
    },
    [](TweenRecord& record, TweenStep step) { TransformOf(record).SetRotation(RotationValue(record, step.amount)); },
    nullptr};

template <class Property>
Tween AxisTween(Transform& transform, Axis axis, float end, float duration) {
  // The axis is a template argument of the kind, so the run-time choice is made once here and not
  // at every step. Axis values must be 0, 1 and 2 in the order of the vector's components.
  static constexpr const TweenKind* kinds[] = {&kAxisKind<Property, 0>, &kAxisKind<Property, 1>,
                                               &kAxisKind<Property, 2>};
  // The end goes in x whatever the axis, since kAxisKind keeps its single number there.
  return TransformTween(*kinds[static_cast<int>(axis)], transform, Vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

}  // namespace

namespace Tweens {

using tween_detail::TransformTween;

Tween Move(Transform& transform, const Vec3& end, float duration) {
  return TransformTween(kVectorKind<WorldPosition>, transform, Vec4(end, 0.0f), duration);
}

Tween LocalMove(Transform& transform, const Vec3& end, float duration) {
  return TransformTween(kVectorKind<LocalPosition>, transform, Vec4(end, 0.0f), duration);
}

Tween MoveAxis(Transform& transform, Axis axis, float end, float duration) {
  return AxisTween<WorldPosition>(transform, axis, end, duration);
}

Tween LocalMoveAxis(Transform& transform, Axis axis, float end, float duration) {
  return AxisTween<LocalPosition>(transform, axis, end, duration);
}

Tween Scale(Transform& transform, const Vec3& end, float duration) {
  return TransformTween(kVectorKind<LocalScale>, transform, Vec4(end, 0.0f), duration);
}

Tween Rotate(Transform& transform, const Vec3& eulerDegrees, float duration) {
  return TransformTween(kEulerKind<WorldRotation>, transform, Vec4(eulerDegrees, 0.0f), duration);
}

Tween LocalRotate(Transform& transform, const Vec3& eulerDegrees, float duration) {
  return TransformTween(kEulerKind<LocalRotation>, transform, Vec4(eulerDegrees, 0.0f), duration);
}

Tween AddLocalRotation(Transform& transform, const Vec3& eulerDegrees, float duration) {
  return TransformTween(kAddLocalRotation, transform, Vec4(eulerDegrees, 0.0f), duration);
}

Tween LookAt(Transform& transform, const Vec3& worldPoint, float duration) {
  return TransformTween(kLookAt, transform, Vec4(worldPoint, 0.0f), duration);
}

// Reads the pose from the transform but writes it through BodyMover, so whichever writer is
// installed at each step does the moving.
Tween MoveBody(Transform& body, const Vec3& end, float duration) {
  return TransformTween(kVectorKind<BodyPosition>, body, Vec4(end, 0.0f), duration);
}

Tween RotateBody(Transform& body, const Vec3& eulerDegrees, float duration) {
  return TransformTween(kEulerKind<BodyRotation>, body, Vec4(eulerDegrees, 0.0f), duration);
}

}  // namespace Tweens
}  // namespace engine
