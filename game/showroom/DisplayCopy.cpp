#include "game/showroom/DisplayCopy.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace Brenvik::Showroom {
namespace {

void CopyRenderer(const engine::MeshRenderer& source, engine::SceneObject& target) {
  engine::MeshRenderer& renderer = target.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(source.GetMesh());
  renderer.SetSharedMaterial(source.SharedMaterial());
  engine::MaterialPropertyBlock block;
  source.GetPropertyBlock(block);
  renderer.SetPropertyBlock(block);
  renderer.SetEnabled(source.Enabled());
}

}  // namespace

engine::SceneObject& BuildDisplayCopy(const engine::SceneObject& original, engine::Transform& parent) {
  engine::SceneObject& copy = engine::SceneObject::Create(original.Name(), &parent);
  const engine::Transform& from = original.GetTransform();
  engine::Transform& to = copy.GetTransform();
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  for (std::size_t i = 0; i < original.ComponentCount(); ++i) {
    // Skinned bodies draw exactly like plain meshes; a plain one is all the exhibit needs.
    if (const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(&original.ComponentAt(i))) {
      CopyRenderer(*renderer, copy);
    }
  }
  for (std::size_t i = 0; i < from.ChildCount(); ++i) {
    const engine::SceneObject& child = from.GetChild(i).Owner();
    // Hidden parts (wrecks, muzzle flashes, effects) stay out of the showroom.
    if (child.ActiveSelf()) BuildDisplayCopy(child, to);
  }
  return copy;
}

}  // namespace Brenvik::Showroom
