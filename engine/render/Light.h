#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnabledInstances.h"

namespace engine {

template <class C>
class TypeBuilder;

// The sun: a directional light shining along its object's forward (+Z) axis. Lit surfaces use
// the first enabled one; without one they get the ambient light only.
//
// Data: {"type": "Light", "color": "#FFF4E0", "intensity": 1}
class Light final : public Component {
 public:
  static Light* Sun();

  const Color& LightColor() const { return color_; }
  void SetLightColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  // The way the light travels.
  Vec3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Light>& type);

 private:
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  EnabledInstances<Light>::Slot enabledSlot_;
};

}  // namespace engine
