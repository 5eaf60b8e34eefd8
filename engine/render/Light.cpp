/*
 * Enabled lights register themselves in a shared list, and Sun answers from its front. The slot
 * filled in by OnEnable is what OnDisable hands back to leave the list.
 */
#include "engine/render/Light.h"

#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

IRONCOURSE_TYPE(Light, Component);

// Null while no light is enabled, so callers must check.
Light* Light::Sun() {
  const std::vector<Light*>& lights = EnabledInstances<Light>::All();
  return lights.empty() ? nullptr : lights.front();
}

Vec3 Light::Direction() const { return GetTransform().Forward(); }

void Light::OnEnable() { EnabledInstances<Light>::Add(*this, enabledSlot_); }
void Light::OnDisable() { EnabledInstances<Light>::Remove(enabledSlot_); }

void Light::Describe(TypeBuilder<Light>& type) {
  type.Field("color", &Light::color_).Field("intensity", &Light::intensity_);
}

}  // namespace engine
