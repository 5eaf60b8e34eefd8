/*
 * Keeps position, rotation and scale relative to the parent and derives world values from them on
 * demand. A setter writes the local value and marks the subtree dirty; the next world read
 * rebuilds the matrix and rotation, refreshing the parents first. World setters convert through
 * the parent and end in the local setters. The hierarchy itself lives in the owning SceneObject,
 * so re-parenting and sibling order work on its child list or on the scene's roots.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/LogSink.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

// Used when a scale is divided by the parent's: along an axis the parent has flattened to almost
// zero, the value is kept undivided.
float SafeDivide(float value, float by) { return std::abs(by) < kEpsilon ? value : value / by; }

}  // namespace

void Transform::SetLocalPosition(const Vec3& position) {
  localPosition_ = position;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  // Normalizing here keeps rounding errors from building up when turns are multiplied on again and
  // again.
  localRotation_ = glm::normalize(rotation);
  MarkWorldDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
  localScale_ = scale;
  MarkWorldDirty();
}

Vec3 Transform::LocalEulerAngles() const { return engine::EulerAngles(localRotation_); }

void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerRotation(degrees)); }

Vec3 Transform::Position() const { return Vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& position) {
  const Transform* parent = Parent();
  // Under an unrotated parent at the origin with scale 2, the world position (2, 0, 0) is stored
  // as (1, 0, 0).
  SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
  RefreshWorld();
  return worldRotation_;
}

void Transform::SetRotation(const Quat& rotation) {
  const Transform* parent = Parent();
  // World rotation is parent times local, so the inverse of the parent's goes on the left.
  SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vec3 Transform::EulerAngles() const { return engine::EulerAngles(Rotation()); }

void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(EulerRotation(degrees)); }

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// Multiplies scales axis by axis and ignores rotations, so it is only an approximation when a
// rotated object sits below an unevenly scaled one.
Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::Forward() const { return Rotation() * Directions::Forward; }
Vec3 Transform::Right() const { return Rotation() * Directions::Right; }
Vec3 Transform::Up() const { return Rotation() * Directions::Up; }

void Transform::SetForward(const Vec3& direction) { SetRotation(LookRotation(direction)); }

Vec3 Transform::TransformPoint(const Vec3& point) const { return Vec3(LocalToWorldMatrix() * Vec4(point, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& point) const {
  return Vec3(WorldToLocalMatrix() * Vec4(point, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& direction) const { return Rotation() * direction; }

Vec3 Transform::InverseTransformDirection(const Vec3& direction) const { return glm::inverse(Rotation()) * direction; }

// The fourth component 0 leaves out the translation but keeps the scale; TransformDirection leaves
// out both.
Vec3 Transform::TransformVector(const Vec3& vector) const { return Vec3(LocalToWorldMatrix() * Vec4(vector, 0.0f)); }

Vec3 Transform::InverseTransformVector(const Vec3& vector) const {
  return Vec3(WorldToLocalMatrix() * Vec4(vector, 0.0f));
}

const Mat4& Transform::LocalToWorldMatrix() const {
  RefreshWorld();
  return localToWorld_;
}

// Inverted anew on each call, so keep the result when converting many points. It needs a non-zero
// scale on each axis up to the root.
Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

void Transform::Translate(const Vec3& translation, Space relativeTo) {
  // The offset is turned but not scaled: in Self space a step of 1 covers one world unit at any
  // scale.
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
  const Quat turn = EulerRotation(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
  const Quat turn = AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::LookAt(const Vec3& worldPosition, const Vec3& worldUp) {
  const Vec3 direction = worldPosition - Position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(direction) < kEpsilon) return;
  SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vec3& worldUp) { LookAt(target.Position(), worldUp); }

Transform* Transform::Parent() const {
  SceneObject* parent = Owner().Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

// The object keeps its identity and is handed over as a unique_ptr from the old owner to the new.
// With a null parent it becomes a root of the scene it is in. Callbacks run only if the move
// changes whether it is active in the hierarchy.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  SceneObject& self = Owner();
  SceneObject* target = parent != nullptr ? &parent->Owner() : nullptr;
  if (target == self.parent_) return;
  if (target != nullptr && (target == &self || parent->IsChildOf(*this))) {
    LogSink::Error("\"" + self.Name() + "\" cannot become a child of its own descendant \"" + target->Name() + "\"");
    return;
  }
  // Read before the release, since the scene is found through the root. Trees taken out by
  // DestroyImmediate are refused here as well.
  Scene* scene = self.GetScene();
  if (scene == nullptr || (target != nullptr && !target->IsLive())) {
    LogSink::Error("\"" + self.Name() + "\" cannot be re-parented: only objects of loaded scenes move between parents");
    return;
  }
  // World values have to be taken before the move, while the old parent still defines them.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = LossyScale();
  const bool wasActive = self.activeInHierarchy_;

  std::unique_ptr<SceneObject> moved =
      self.parent_ != nullptr ? self.parent_->ReleaseChild(self) : scene->ReleaseRoot(self);
  if (target != nullptr) {
    target->AdoptChild(std::move(moved));
  } else {
    scene->AdoptRoot(std::move(moved));
  }
  if (worldPositionStays) {
    SetPositionAndRotation(position, rotation);
    // A world scale of 6 under a new parent of scale 2 becomes a local scale of 3.
    const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3(1.0f);
    SetLocalScale(
        {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y), SafeDivide(scale.z, parentScale.z)});
  }
  MarkWorldDirty();
  self.RefreshActiveInHierarchy();
  if (wasActive != self.activeInHierarchy_) SceneRuntime::Current().SyncTree(self);
}

Transform& Transform::Root() const { return Owner().Root().GetTransform(); }

std::size_t Transform::ChildCount() const { return Owner().ChildCount(); }

Transform& Transform::GetChild(std::size_t index) const { return Owner().Child(index).GetTransform(); }

int Transform::GetSiblingIndex() const {
  const SceneObject& self = Owner();
  if (self.parent_ != nullptr) {
    const auto& siblings = self.parent_->children_;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& held) { return held.get() == &self; });
    return static_cast<int>(found - siblings.begin());
  }
  if (self.scene_ == nullptr) return 0;
  self.scene_->Compact();
  return static_cast<int>(self.scene_->RootIndex(self));
}

// The index counts places after the object has been taken out, and is clamped to the list. In A,
// B, C, moving A to 2 leaves B, C and inserts at 2, giving B, C, A.
void Transform::SetSiblingIndex(int index) {
  SceneObject& self = Owner();
  const auto target = static_cast<std::size_t>(std::max(index, 0));
  if (self.parent_ == nullptr) {
    if (self.scene_ != nullptr) self.scene_->SetRootIndex(self, target);
    return;
  }
  auto& siblings = self.parent_->children_;
  const auto from = static_cast<std::size_t>(GetSiblingIndex());
  std::unique_ptr<SceneObject> moved = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  const std::size_t to = std::min(target, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

void Transform::SetAsLastSibling() {
  const SceneObject& self = Owner();
  const std::size_t count = self.parent_ != nullptr ? self.parent_->children_.size()
                                                    : (self.scene_ != nullptr ? self.scene_->RootCount() : 1);
  SetSiblingIndex(static_cast<int>(count) - 1);
}

// Each step looks at direct children only and takes the first with the name, without going back to
// a later namesake if the rest of the path fails. Inactive objects are found too, and an empty
// path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const SceneObject* node = &Owner();
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : node->children_) {
      if (child->Name() == name) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(&node->GetTransform());
}

// The walk starts at the object itself, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const SceneObject* object = &Owner(); object != nullptr; object = object->parent_) {
    if (&object->GetTransform() == &ancestor) return true;
  }
  return false;
}

void Transform::MarkWorldDirty() {
  // The mark means that everything from here down is already dirty, so repeated moves between two
  // reads skip the walk over the subtree.
  if (subtreeMarked_) return;
  worldDirty_ = true;
  hasChanged_ = true;
  movedForPhysics_ = true;
  for (const auto& child : Owner().children_) child->transform_.MarkWorldDirty();
  subtreeMarked_ = true;
}

// Once one node is clean, no ancestor may claim a fully dirty subtree, or its next move would skip
// this node and leave a stale matrix. Stopping at the first unmarked node works because those
// above it are unmarked already.
void Transform::Unmark() const {
  for (const Transform* marked = this; marked != nullptr && marked->subtreeMarked_; marked = marked->Parent()) {
    marked->subtreeMarked_ = false;
  }
}

void Transform::RefreshWorld() const {
  if (!worldDirty_) return;
  // Applied to a point, this scales first, then rotates, then translates.
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  local = glm::scale(local, localScale_);
  const Transform* parent = Parent();
  localToWorld_ = parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
  // Kept apart from the matrix, because uneven scales up the chain can skew its axes so that no
  // pure rotation can be read back.
  worldRotation_ = parent != nullptr ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
  worldDirty_ = false;
  Unmark();
}

}  // namespace engine
