/*
 * Implements the calls that copy and destroy scene objects on top of the current SceneRuntime. An
 * instantiation makes a detached, renamed copy, sets its pose if needed, and only then hands
 * ownership to Place, so the pose is final before the object enters a scene.
 */
#include "engine/scene/ObjectLifetime.h"

#include "engine/scene/ObjectCloner.h"

namespace engine {
namespace {

std::unique_ptr<SceneObject> NamedCopy(const SceneObject& original) {
  std::unique_ptr<SceneObject> copy = ObjectCloner().Clone(original);
  copy->SetName(original.Name() + "(Clone)");
  return copy;
}

}  // namespace

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
  std::unique_ptr<SceneObject> copy = NamedCopy(original);
  // The copied local pose of a child only has meaning under its old parent. With that parent
  // unrotated and unscaled at x = 10, a child at local x = 1 must land at x = 11.
  if (parent == nullptr && original.Parent() != nullptr) {
    const Transform& from = original.GetTransform();
    copy->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
  }
  return SceneRuntime::Current().Place(std::move(copy), parent);
}

SceneObject& Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
  std::unique_ptr<SceneObject> copy = NamedCopy(original);
  Transform& transform = copy->GetTransform();
  if (parent == nullptr) {
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
  } else {
    // Local values relative to the parent: the copy is still detached, so the parent's world pose
    // is applied by hand.
    transform.SetLocalPosition(parent->InverseTransformPoint(position));
    // Solves parent * local = rotation for local: a parent turned 90 degrees and a target of 120
    // about the same axis give 30.
    transform.SetLocalRotation(glm::inverse(parent->Rotation()) * rotation);
  }
  return SceneRuntime::Current().Place(std::move(copy), parent);
}

void Destroy(SceneObject* object) {
  if (object != nullptr) SceneRuntime::Current().Destroy(*object);
}

void Destroy(Component* component) {
  if (component != nullptr) SceneRuntime::Current().Destroy(*component);
}

void DontDestroyOnLoad(SceneObject& object) { SceneRuntime::Current().DontDestroyOnLoad(object); }

}  // namespace engine
