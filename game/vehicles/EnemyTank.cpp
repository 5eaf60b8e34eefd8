#include "game/vehicles/EnemyTank.h"

#include <cmath>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/feedback/PropertyBlockChanger.h"
#include "game/player/Missile.h"

namespace Brenvik {
namespace {

constexpr float kLead = 2.0f;
constexpr float kTurnSeconds = 1.0f;
// A spoiled aim is off by a whole number of units from −2 to 1 on x and on z.
constexpr int kErrorMin = -2;
constexpr int kErrorEnd = 2;

}  // namespace

void EnemyTank::Describe(engine::TypeBuilder<EnemyTank>& type) {
  type.Field("_soldier", &EnemyTank::_soldier)
      .Field("enemyHealthBar", &EnemyTank::enemyHealthBar)
      .Field("_turret", &EnemyTank::_turret)
      .Field("_recoilHandler", &EnemyTank::_recoilHandler)
      .Field("_bullet", &EnemyTank::_bullet)
      .Field("_canonParticleSystem", &EnemyTank::_canonParticleSystem)
      .Field("_fireParticles", &EnemyTank::_fireParticles)
      .Field("_metalHit", &EnemyTank::_metalHit)
      .Field("_shootSFX", &EnemyTank::_shootSFX)
      .Field("_shootingRate", &EnemyTank::_shootingRate)
      .Field("_missChance", &EnemyTank::_missChance);
}

void EnemyTank::Awake() {
  ExplosiveObject::Awake();
  // The hull's renderer, on the tank or the first one below it.
  _meshRenderer = GetComponentInChildren<engine::MeshRenderer>();
  _cachedNOBullets = static_cast<int>(std::trunc(_noHits));
  // Added beside the listeners already there: the soldiers riding the tank hear its end too.
  onDestroy.AddListener(engine::Callback<>::Of(this, &EnemyTank::KillCrew));
}

void EnemyTank::OnDestroy() {
  _fire.Kill();
  _lookAt.Kill();
}

void EnemyTank::Activate(engine::Transform& target) {
  if (enemyHealthBar) {
    if (engine::SceneObject* holder = enemyHealthBar->Owner().Parent()) holder->SetActive(true);
  }
  Aim(engine::Ref<engine::Transform>(&target));
  _fire.Kill();
  _fire = engine::Scheduler::CallRepeating(
      _shootingRate, [this] { Fire(); }, *this);
}

void EnemyTank::Aim(const engine::Ref<engine::Transform>& target) {
  const float draw = engine::Random::Value();
  if (!target || !_turret) return;
  aimPoint_ = target->Position() + kLead * target->Forward();
  aimPoint_.y = _turret->Position().y;
  if (draw > 1.0f - _missChance) {
    aimPoint_.x += static_cast<float>(engine::Random::Range(kErrorMin, kErrorEnd));
    aimPoint_.z += static_cast<float>(engine::Random::Range(kErrorMin, kErrorEnd));
  }
  _lookAt.Kill();
  // Tied to the target as the turn is; the tank itself may be gone by the time it completes.
  _lookAt = engine::Tweens::LookAt(*_turret, aimPoint_, kTurnSeconds)
                .SetLink(target->Owner())
                .OnComplete([self = engine::Ref<EnemyTank>(this), target] {
                  if (self) self->Aim(target);
                });
}

void EnemyTank::Fire() {
  if (_canonParticleSystem) _canonParticleSystem->Play();
  if (_shootSFX != nullptr) _shootSFX->Play();
  if (_bullet != nullptr && _turret) {
    engine::SceneObject& shell =
        engine::Instantiate(*_bullet, _turret->Position(), _turret->Rotation(), GetTransform().Parent());
    if (auto* missile = shell.GetComponent<Missile>()) missile->Move();
  }
  if (_recoilHandler) _recoilHandler->PlayRecoil();
}

void EnemyTank::Explode(const engine::Vec3& hit) {
  if (_noHits <= static_cast<float>(_cachedNOBullets / 2) && _fireParticles && !_fireParticles->IsPlaying()) {
    _fireParticles->Play();
  }
  if (_metalHit != nullptr) _metalHit->Play();
  // The count before this hit: a full bar on the first.
  if (enemyHealthBar) enemyHealthBar->UpdateUI(_noHits / static_cast<float>(_cachedNOBullets));
  if (_meshRenderer) engine::Scheduler::Start(PropertyBlockChanger::DoHitAnimation(*_meshRenderer), Owner());
  ExplosiveObject::Explode(hit);
}

void EnemyTank::KillCrew() {
  for (engine::Collider* collider : Owner().GetComponents<engine::Collider>()) collider->SetEnabled(false);
  if (_soldier) _soldier->Die(GetTransform().Position());
  _fire.Kill();
}

IRONCOURSE_TYPE(EnemyTank, ExplosiveObject);

}  // namespace Brenvik
