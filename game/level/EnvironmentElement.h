#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/core/SimpleEvent.h"

// A piece of scenery the level map can hide: DeactivateEnvironment switches the mesh renderer of
// its own object off, ActivateEnvironment on again. Its colliders and its object stay active.
class EnvironmentElement final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EnvironmentElement>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Deactivate();
  void Activate();

  Brenvik::Systems::Core::Events::SimpleEvent* _onDeactivateEnvironment = nullptr;
  Brenvik::Systems::Core::Events::SimpleEvent* _onActivateEnvironment = nullptr;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
};
