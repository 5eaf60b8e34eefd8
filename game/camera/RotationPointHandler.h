#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/Event.h"

namespace Brenvik {

// Tells whoever listens where its rotation point is, once, before its first frame.
class RotationPointHandler final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RotationPointHandler>& type);

  void Start() override;

 private:
  Systems::Core::Events::SceneObjectEvent* _onRotationPointSpawned = nullptr;
  engine::Ref<engine::SceneObject> _rotationPoint;
};

}  // namespace Brenvik
