#include "engine/render/Renderer.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace engine {

IRONCOURSE_TYPE(Renderer, Component);

namespace {

std::vector<Renderer*>& EnabledRenderers() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

}  // namespace

const std::vector<Renderer*>& Renderer::AllRenderers() { return EnabledRenderers(); }

void Renderer::OnEnable() {
  registryIndex_ = EnabledRenderers().size();
  EnabledRenderers().push_back(this);
}

void Renderer::OnDisable() {
  // Swap with the last one: thousands of renderers go at once when a level is torn down.
  std::vector<Renderer*>& renderers = EnabledRenderers();
  Renderer* last = renderers.back();
  renderers[registryIndex_] = last;
  last->registryIndex_ = registryIndex_;
  renderers.pop_back();
}

bool Renderer::IsVisibleFrom(const Camera& camera) const { return IsVisibleFrom(camera.View()); }

bool Renderer::IsVisibleFrom(const CameraView& view) const {
  return view.cullingMask.Contains(Owner().Layer()) && view.frustum.Intersects(WorldBounds());
}

Vec4 Renderer::DrawnColor(int id) const {
  if (block_.HasProperty(id)) return block_.GetVector(id);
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
