#pragma once

#include "engine/scene/Component.h"

namespace Brenvik {

// A rotor: one full turn about its local up every `_duration` seconds, without end.
class HelicopterPropeller final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<HelicopterPropeller>& type);

  void Start() override;

 private:
  float _duration = 0.0f;
};

}  // namespace Brenvik
