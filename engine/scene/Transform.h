#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent, and the hierarchy
// seen from the transform side. World values are derived and cached.
class Transform final : public Component {
 public:
  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& position);
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& rotation);
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& scale);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  // Scale in the world, ignoring the skew of rotated non-uniform parents.
  Vec3 LossyScale() const;

  Vec3 Forward() const;
  Vec3 Right() const;
  Vec3 Up() const;
  // Turns the object so its forward points along `direction`.
  void SetForward(const Vec3& direction);

  // Local ↔ world: points take position, rotation and scale; directions only rotation;
  // vectors rotation and scale.
  Vec3 TransformPoint(const Vec3& point) const;
  Vec3 InverseTransformPoint(const Vec3& point) const;
  Vec3 TransformDirection(const Vec3& direction) const;
  Vec3 InverseTransformDirection(const Vec3& direction) const;
  Vec3 TransformVector(const Vec3& vector) const;
  Vec3 InverseTransformVector(const Vec3& vector) const;
  const Mat4& LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;

  void Translate(const Vec3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
  void LookAt(const Vec3& worldPosition, const Vec3& worldUp = Directions::Up);
  void LookAt(const Transform& target, const Vec3& worldUp = Directions::Up);

  Transform* Parent() const;
  // Re-parents the object (nullptr: to the root of its scene). With `worldPositionStays` the
  // world pose is kept and the local one recomputed; otherwise the local pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root() const;
  std::size_t ChildCount() const;
  Transform& GetChild(std::size_t index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by path of names ("Turret/Gun"), or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Set whenever the world pose of this transform changes; game code that watches it clears it.
  // The physics world keeps a flag of its own, so neither hides a move from the other.
  bool HasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) {
    hasChanged_ = changed;
    if (!changed) Unmark();
  }

 private:
  friend class SceneObject;
  friend class ObjectCloner;
  friend class PhysicsTransformSync;  // reads and clears movedForPhysics_

  Transform() = default;

  void MarkWorldDirty();
  void RefreshWorld() const;
  // A change flag of this transform was cleared: it and the transforms above it no longer head
  // a fully marked branch.
  void Unmark() const;

  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable Mat4 localToWorld_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool worldDirty_ = true;
  bool hasChanged_ = true;
  bool movedForPhysics_ = true;
  // This transform and every one below it carry all three flags above: marking it again has
  // nothing to add, so an animator posing a skeleton bone by bone marks each branch once. Whoever
  // clears a flag clears this along the way up (a branch under a marked transform is marked).
  mutable bool subtreeMarked_ = false;
};

}  // namespace engine

#include "engine/scene/SceneObject.h"  // IWYU pragma: export
