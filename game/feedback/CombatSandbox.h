#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/TagsAndLayers.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// What a step of the sandbox's own script does with its target: a click on it (the hit path), a
// body dropped on it, a rocket fired at it, or a tank hit (the target is not used).
enum class SandboxAction { Shoot, Drop, Fire, Hit };
IRONCOURSE_ENUM(SandboxAction, Shoot, Drop, Fire, Hit)

struct SandboxStep {
  // Seconds of game time from the start.
  float time = 0.0f;
  SandboxAction action = SandboxAction::Shoot;
  engine::Ref<engine::Transform> target;

  static void Describe(engine::TypeBuilder<SandboxStep>& type);
};

// Drives the combat sandbox. A click casts a ray from the main camera: an explosive object it
// strikes flashes and takes a hit, anything else gets a body dropped on it. Space raises the tank
// hit (the damage overlay). A stand-in tank drives to and fro through the bodies. Until the first
// click or key the sandbox plays `_script`, so a run without input shows the action too. Camera
// shakes are logged (nothing plays them in the sandbox).
class CombatSandbox : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CombatSandbox>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The hit path of a click at a screen point.
  void Click(const engine::Vec2& screenPoint);
  void Drop(const engine::Vec3& point);
  void Fire(const engine::Vec3& target);
  void RunScript();
  void Run(const SandboxStep& step);
  void Shoot(const engine::Vec3& worldPoint);
  void Strike(ExplosiveObject& explosive);
  void RaiseTankHit();
  void DriveTank();
  void LogCameraShake(engine::Vec3 shake);

  engine::Ref<engine::SceneObject> _level;
  engine::LayerMask _layerMask;
  const engine::Template* _impact = nullptr;
  std::vector<const engine::Template*> _ragdolls;
  float _dropHeight = 0.0f;
  float _throwForce = 0.0f;
  const engine::Template* _rocket = nullptr;
  engine::Ref<engine::Transform> _launcher;
  engine::Ref<engine::Transform> _tank;
  float _tankSpeed = 0.0f;
  engine::Vec2 _tankLane{0.0f};
  Systems::Core::Events::SimpleEvent* _onTankHit = nullptr;
  Systems::Core::Events::Vector3Event* _onCameraShake = nullptr;
  std::vector<SandboxStep> _script;

  bool scripted_ = true;
  float clock_ = 0.0f;
  std::size_t nextStep_ = 0;
  std::size_t nextRagdoll_ = 0;
  float tankDirection_ = 1.0f;
};

}  // namespace Brenvik
