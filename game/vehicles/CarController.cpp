#include "game/vehicles/CarController.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "game/feedback/PropertyBlockChanger.h"

namespace Brenvik {
namespace {

constexpr float kBurningFrom = 5.0f;

}  // namespace

void CarController::Describe(engine::TypeBuilder<CarController>& type) {
  type.Field("_soldiers", &CarController::_soldiers)
      .Field("_driver", &CarController::_driver)
      .Field("_fireParticles", &CarController::_fireParticles)
      .Field("_metalHit", &CarController::_metalHit);
}

void CarController::Awake() {
  ExplosiveObject::Awake();
  // The body may sit below the moving root that carries the path and the passengers, so that
  // they outlive the body and leave their dead behind.
  _enemyMove = GetComponentInParent<EnemyMove>();
  _waypointsMove = GetComponentInParent<CarMove>();
  _meshRenderer = GetComponentInChildren<engine::MeshRenderer>();
}

void CarController::Explode(const engine::Vec3& hit) {
  if (_metalHit != nullptr) _metalHit->Play();
  if (_meshRenderer) engine::Scheduler::Start(PropertyBlockChanger::DoHitAnimation(*_meshRenderer), Owner());
  if (_noHits == kBurningFrom && _fireParticles) _fireParticles->Play();
  if (_noHits == 1.0f && !_exploded) Wreck(hit);
  ExplosiveObject::Explode(hit);
}

void CarController::Wreck(const engine::Vec3& hit) {
  if (_enemyMove) _enemyMove->StopMove();
  if (_waypointsMove) _waypointsMove->StopMove();
  RaiseCameraShake(_onCameraShake, _cameraShakeConfig);
  for (const engine::Ref<SoldierDie>& passenger : _soldiers) {
    if (passenger) passenger->Die(hit);
  }
  if (_driver) _driver->Die();
}

void CarController::ExplodeImmediate(float /*power*/) {
  // A blast reaching two of the car's colliders calls twice; the wreck is not set up again.
  if (_exploded) return;
  _noHits = 1.0f;
  Explode(GetTransform().Position());
}

void CarController::OnContact(const engine::Collision& collision) {
  if (!collision.transform->CompareTag("Player") || _exploded) return;
  _noHits = 1.0f;
  Explode(collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point);
}

IRONCOURSE_TYPE(CarController, ExplosiveObject);

}  // namespace Brenvik
