/*
 * Replaces the base single shot with a routine that spreads a burst over time. Fire decides
 * whether to attack, ends the previous burst, aims the origin and starts Burst, which calls
 * FireBullet once per shot. The origin is aimed once per burst, while each bullet reads the
 * target's position afresh, so a moving target is still followed.
 */
#include "game/enemies/RiffleSoldier.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Random.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/level/LevelParent.h"
#include "game/player/Missile.h"

namespace Brenvik {
namespace {

constexpr float kBurstChance = 0.8f;
constexpr float kBulletInterval = 0.1f;
// Aimed bullets go for the middle of the tank, not its origin on the ground.
constexpr float kAimHeight = 0.5f;

}  // namespace

void RiffleSoldier::Describe(engine::TypeBuilder<RiffleSoldier>& type) {
  type.Field("_noBullets", &RiffleSoldier::_noBullets)
      .Field("_missChance", &RiffleSoldier::_missChance)
      .Field("_bulletSFX", &RiffleSoldier::_bulletSFX);
}

void RiffleSoldier::Fire(engine::Transform* other) {
  // A draw above 0.8 skips this attack and leaves a burst already running alone.
  if (other == nullptr || IsDead() || engine::Random::Value() > kBurstChance) return;
  burst_.Kill();
  StartAnimation();
  if (!_missileOrigin) return;
  _missileOrigin->LookAt(other->Position());
  burst_ = engine::Scheduler::Start(Burst(other), *this);
}

// The target is held as a weak reference since it can vanish during the waits, hence the test
// before each shot.
engine::Routine RiffleSoldier::Burst(engine::Ref<engine::Transform> other) {
  LookAt(other.Get());
  // With _noBullets 3 the shots leave at about 0, 0.1 and 0.2 s, and the animation stops at 0.3 s.
  for (int shot = 0; shot < _noBullets; ++shot) {
    if (!other || IsDead()) co_return;
    FireBullet(*other);
    co_await engine::WaitForSeconds(kBulletInterval);
  }
  StopAnimation();
}

void RiffleSoldier::FireBullet(const engine::Transform& other) {
  engine::SceneObject& bullet = MakeProjectile(LevelParent::Get());
  auto* missile = bullet.GetComponent<Missile>();
  if (engine::Random::Value() <= 1.0f - _missChance) {
    if (missile != nullptr) missile->Move(other.Position() + engine::Directions::Up * kAimHeight);
  } else {
    const float aside = engine::Random::Range(-1.0f, 1.0f);
    if (missile != nullptr) missile->Move(other.Position() + GetTransform().Right() * aside);
    DisableCollider(bullet);
  }
  if (_bulletSFX != nullptr) _bulletSFX->Play();
}

IRONCOURSE_TYPE(RiffleSoldier, Soldier);

}  // namespace Brenvik
