#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace Brenvik {

// A body the tank runs into bursts: at the first contact with the tank ("Player") the burst
// effect is made where this component sits, under the level parent, and the visible body goes.
class BodyParticlesController : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BodyParticlesController>& type);

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  const engine::Template* _bodyExplosionParticles = nullptr;
  engine::Ref<engine::SceneObject> _body;
  bool _exploded = false;
};

}  // namespace Brenvik
