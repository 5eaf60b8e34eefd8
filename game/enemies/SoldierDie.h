#pragma once

#include <optional>

#include "engine/assets/ListenerList.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "game/core/Event.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/HitCount.h"
#include "game/level/IPlatformEnemy.h"
#include "game/services/audio/AudioData.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// A soldier's hits and death. Bullets cost one hit each (`TakeDamage`), a missile several; when
// the hits run out, or a hard contact or a blast kills the soldier (`Die`), it dies once: a haptic,
// `onDestroy`, `onDestroyTransform` and `EnemyKilled`, all exactly once however many hits and
// contacts come in the same frame. On the next frame the soldier is replaced by its ragdoll,
// thrown away from its facing (or from the blast).
//
// `IsDead()` is true from the moment of death, before the soldier is removed, so whoever counts
// the living (a platform) can tell. Once the soldier has started shooting, any contact while it
// is out of the main camera's view (behind the camera included) kills it.
//
// A soldier that rides an explosive object (a car, a tank, a helicopter) dies when it explodes,
// so no soldier ever goes with its vehicle without telling its listeners.
//
// It is the soldier as its platform knows him (`IPlatformEnemy`): dead or not, the death notice,
// the health bar and the wake (`Attack`: the waypoint run when he has one, else the shooting).
class SoldierDie final : public engine::Component, public IPlatformEnemy {
 public:
  static void Describe(engine::TypeBuilder<SoldierDie>& type);

  void Awake() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // One bullet hit; `other` is the bullet.
  void TakeDamage(const engine::Transform& other);
  // A hit worth `power` bullets (truncated): less than one costs nothing but still shows the hit.
  void TakeDamage(const engine::Transform& other, float power);
  // A plain death: the body falls away from the soldier's facing, wherever `pos` is.
  void Die(const engine::Vec3& pos);
  // A blast death: the body is thrown by an explosion of `force` at `pos` reaching `radius`.
  void Die(const engine::Vec3& pos, float force, float radius);

  // Shows the health bar's holder (nothing without a bar).
  void ActivateHealthBar() override;
  void Attack(engine::Transform& tank) override;
  // From now on contacts out of view kill (the soldier's start of shooting does it too).
  void StartCheckingScreenPos();
  void SetVelocityMagnitude(float velocityMagnitude);

  bool IsDead() const override { return _isDead; }
  engine::ListenerList<engine::Transform*>& OnDestroyTransform() override { return onDestroyTransform; }
  bool IsActive() const { return _isActive; }
  // Hits left; below 0 after hits that came once the soldier was dead.
  int BulletsLeft() const { return _cachedNOBullets; }

  // Told once, at death.
  engine::ListenerList<> onDestroy;
  // Told on every TakeDamage.
  engine::ListenerList<> onHit;
  // Told once, at death, with the soldier's own transform.
  engine::ListenerList<engine::Transform*> onDestroyTransform;

 private:
  // The explosion that throws the body.
  struct Throw {
    engine::Vec3 origin{0.0f};
    float force = 0.0f;
    float radius = 0.0f;
  };

  // `blast` empty: a plain death, thrown from just in front of the soldier when it is replaced.
  void Kill(std::optional<Throw> blast);
  engine::Routine ReplaceNextFrame(std::optional<Throw> blast);
  void ReplaceWithRagdoll(const std::optional<Throw>& blast);
  bool IsOffScreen();
  void DieWithVehicle();

  const engine::Template* _ragdoll = nullptr;
  engine::Ref<UI::EnemyHealthBar> enemyHealthBar;
  engine::Ref<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
  Systems::Core::Events::Vector3Event* _onEnemyKill = nullptr;
  Systems::Audio::AudioData* _hitSFX = nullptr;
  float _force = 0.0f;
  float _velocityMagnitude = 0.0f;
  HitCount _noBulletsToDie;

  bool _isDead = false;
  int _cachedNOBullets = 0;
  engine::Ref<engine::Camera> _camera;
  bool _isActive = false;
  engine::Ref<ExplosiveObject> vehicle_;
};

}  // namespace Brenvik
