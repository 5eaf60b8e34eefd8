/*
 * Splits an attack in two: Fire only remembers the target and starts the throw state, and Throw,
 * called later by that animation, makes the projectile and sends it off. The two share _target, a
 * weak reference, so Throw tests it again, since the target or the soldier may be gone by the
 * release.
 */
#include "game/enemies/GrenadeSoldier.h"

#include "engine/core/Codec.h"
#include "engine/core/Random.h"
#include "game/player/Missile.h"

namespace Brenvik {
namespace {

// How far ahead of the thrower a missed throw lands.
constexpr float kMissDistance = 20.0f;

}  // namespace

void GrenadeSoldier::Describe(engine::TypeBuilder<GrenadeSoldier>& type) {
  type.RequiredField("_animation", &GrenadeSoldier::_animation).Field("_missChance", &GrenadeSoldier::_missChance);
  type.Method("Throw", &GrenadeSoldier::Throw);
}

void GrenadeSoldier::Fire(engine::Transform* other) {
  if (other == nullptr || IsDead()) return;
  StartAnimation();
  _target = other;
}

void GrenadeSoldier::StartAnimation() {
  if (_animator) _animator->Play(_animation);
}

void GrenadeSoldier::Throw() {
  if (!_target || !_missileOrigin || IsDead()) return;
  // The origin turns first because MakeProjectile gives the projectile the origin's rotation.
  _missileOrigin->LookAt(_target->Position());
  engine::SceneObject& projectile = MakeProjectile(GetTransform().Parent());
  auto* missile = projectile.GetComponent<Missile>();
  // With _missChance 0.25 a draw up to 0.75 is a hit.
  if (engine::Random::Value() <= 1.0f - _missChance) {
    if (missile != nullptr) missile->Move(_target->Position());
    return;
  }
  const engine::Transform& transform = GetTransform();
  const float aside = engine::Random::Range(-1.0f, 1.0f);
  if (missile != nullptr) {
    missile->Move(transform.Position() + transform.Forward() * kMissDistance + transform.Right() * aside);
  }
  DisableCollider(projectile);
}

IRONCOURSE_TYPE(GrenadeSoldier, Soldier);

}  // namespace Brenvik
