/*
 * Keeps a renderer in the shared list of instances while it is enabled, tests it against a
 * camera's view, and resolves the values it draws with. The Drawn lookups ask the property block
 * first, then the material, then fall back to a fixed value.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace engine {

IRONCOURSE_TYPE(Renderer, Component);

const std::vector<Renderer*>& Renderer::AllRenderers() { return EnabledInstances<Renderer>::All(); }

void Renderer::OnEnable() { EnabledInstances<Renderer>::Add(*this, enabledSlot_); }
void Renderer::OnDisable() { EnabledInstances<Renderer>::Remove(enabledSlot_); }

bool Renderer::IsVisibleFrom(const Camera& camera) const { return IsVisibleFrom(camera.View()); }

bool Renderer::IsVisibleFrom(const CameraView& view) const {
  // The cheap layer test comes first, so the virtual WorldBounds is not computed for renderers
  // that the mask excludes.
  return view.cullingMask.Contains(Owner().Layer()) && view.frustum.Intersects(WorldBounds());
}

Vec4 Renderer::DrawnColor(int id) const {
  if (block_.HasProperty(id)) return block_.GetVector(id);
  // Without a material the result is opaque white, which leaves a colour multiplied by it
  // unchanged.
  return material_ != nullptr ? material_->GetColor(id).ToVec4() : Vec4(1.0f);
}

const Texture* Renderer::DrawnTexture() const {
  if (block_.HasProperty(ShaderProperties::kBaseMap)) return block_.GetTexture(ShaderProperties::kBaseMap);
  return material_ != nullptr ? material_->MainTexture() : nullptr;
}

float Renderer::DrawnFloat(int id) const {
  if (block_.HasProperty(id)) return block_.GetFloat(id);
  return material_ != nullptr ? material_->GetFloat(id) : 0.0f;
}

void Renderer::Describe(TypeBuilder<Renderer>& type) { type.Field("material", &Renderer::material_); }

}  // namespace engine
