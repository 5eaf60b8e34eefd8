#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Brenvik {

// Keeps a screen element breathing while it is enabled: its scale swells to `_scale` and back,
// once every `_period` seconds ("tap to play", the current level's icon). Put it on a child of
// anything that pops in, since the pop-in sets the scale too.
class UIPulse final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UIPulse>& type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float _scale = 1.1f;
  float _period = 1.2f;
  engine::Tween pulse_;
};

}  // namespace Brenvik
