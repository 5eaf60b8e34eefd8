#pragma once

// The properties of a transform that tweens write, as types the kinds of tweens are made from
// (not for game code).

#include "engine/scene/Transform.h"
#include "engine/tween/BodyMover.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine::tween_detail {

inline Transform& TransformOf(const TweenRecord& record) { return *static_cast<Transform*>(record.target); }

struct WorldPosition {
  static Vec3 Get(const Transform& transform) { return transform.Position(); }
  static void Set(Transform& transform, const Vec3& value) { transform.SetPosition(value); }
};
struct LocalPosition {
  static Vec3 Get(const Transform& transform) { return transform.LocalPosition(); }
  static void Set(Transform& transform, const Vec3& value) { transform.SetLocalPosition(value); }
};
struct LocalScale {
  static Vec3 Get(const Transform& transform) { return transform.LocalScale(); }
  static void Set(Transform& transform, const Vec3& value) { transform.SetLocalScale(value); }
};
struct BodyPosition {
  static Vec3 Get(const Transform& transform) { return transform.Position(); }
  static void Set(Transform& transform, const Vec3& value) { BodyMover::MovePosition(transform, value); }
};
struct WorldRotation {
  static Quat Get(const Transform& transform) { return transform.Rotation(); }
  static void Set(Transform& transform, const Quat& value) { transform.SetRotation(value); }
};
struct LocalRotation {
  static Quat Get(const Transform& transform) { return transform.LocalRotation(); }
  static void Set(Transform& transform, const Quat& value) { transform.SetLocalRotation(value); }
};
struct BodyRotation {
  static Quat Get(const Transform& transform) { return transform.Rotation(); }
  static void Set(Transform& transform, const Quat& value) { BodyMover::MoveRotation(transform, value); }
};

// A tween of `kind` on `transform`, dying with its scene object; the kind's target is the
// transform, or what the tween keeps of it (`target`).
Tween TransformTween(const TweenKind& kind, Transform& transform, const Vec4& end, float duration);
Tween TransformTween(const TweenKind& kind, Transform& transform, void* target, const Vec4& end, float duration);

}  // namespace engine::tween_detail
