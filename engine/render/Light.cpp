#include "engine/render/Light.h"

#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

IRONCOURSE_TYPE(Light, Component);

namespace {

std::vector<Light*>& EnabledLights() {
  static std::vector<Light*> lights;
  return lights;
}

}  // namespace

Light* Light::Sun() { return EnabledLights().empty() ? nullptr : EnabledLights().front(); }

Vec3 Light::Direction() const { return GetTransform().Forward(); }

void Light::OnEnable() { EnabledLights().push_back(this); }
void Light::OnDisable() { std::erase(EnabledLights(), this); }

void Light::Describe(TypeBuilder<Light>& type) {
  type.Field("color", &Light::color_).Field("intensity", &Light::intensity_);
}

}  // namespace engine
