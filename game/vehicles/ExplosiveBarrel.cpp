#include "game/vehicles/ExplosiveBarrel.h"

#include <cmath>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/enemies/SoldierDie.h"
#include "game/feedback/PropertyBlockChanger.h"

namespace Brenvik {
namespace {

constexpr float kKnockSpeed = 1.0f;
// Two pulses every π seconds.
constexpr float kPulseRate = 4.0f;
const engine::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr float kSoldierThrow = 6000.0f;
// Soldiers' bodies are thrown from half a unit below the barrel's base: up and away from it.
constexpr float kThrowDepth = 0.5f;

// One block for every barrel, so they all pulse in step; made on first use and kept for the
// process, as worlds and scenes come and go around it.
engine::MaterialPropertyBlock& Yellow() {
  static auto* const block = new engine::MaterialPropertyBlock();
  return *block;
}

}  // namespace

void ExplosiveBarrel::Describe(engine::TypeBuilder<ExplosiveBarrel>& type) {
  type.Field("_radius", &ExplosiveBarrel::_radius)
      .Field("_explosionForce", &ExplosiveBarrel::_explosionForce)
      .Field("_metalHit", &ExplosiveBarrel::_metalHit);
}

void ExplosiveBarrel::Awake() {
  ExplosiveObject::Awake();
  // The body's renderer sits on the barrel or on a child (a scaled primitive under an unscaled
  // root, so the debris keeps the barrel's scale).
  _mesh = GetComponentInChildren<engine::MeshRenderer>();
}

void ExplosiveBarrel::OnEnable() {
  pulse_.Kill();
  pulse_ = engine::Scheduler::Start(Pulse(), *this);
}

engine::Routine ExplosiveBarrel::Pulse() {
  while (true) {
    if (_mesh) {
      const float t = static_cast<float>(engine::Time::GameTime());
      const float weight = (std::sin(kPulseRate * t) + 1.0f) * 0.5f;
      Yellow().SetColor(engine::ShaderProperties::kBaseColor,
                        engine::Color::Lerp(engine::Color::White(), kYellow, weight));
      _mesh->SetPropertyBlock(Yellow());
    }
    co_await engine::NextFrame();
  }
}

void ExplosiveBarrel::OnContact(const engine::Collision& collision) {
  if (glm::length(collision.relativeVelocity) > kKnockSpeed) Explode(collision.transform->Position());
  ExplosiveObject::OnContact(collision);
}

void ExplosiveBarrel::Explode(const engine::Vec3& hit) {
  if (_metalHit != nullptr) _metalHit->Play();
  if (_mesh) engine::Scheduler::Start(PropertyBlockChanger::DoHitAnimation(*_mesh), Owner());
  if (std::trunc(_noHits) == 1.0f && _canExplode) Blast(hit);
  ExplosiveObject::Explode(hit);
}

void ExplosiveBarrel::Blast(const engine::Vec3& hit) {
  _canExplode = false;
  RaiseCameraShake(_onCameraShake, _cameraShakeConfig);
  const engine::Vec3 centre = GetTransform().Position();
  for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, _radius, engine::Physics::kAllLayers,
                                                                   engine::QueryTriggerInteraction::Ignore)) {
    engine::SceneObject& other = collider->Owner();
    if (&other == &Owner() || other.CompareTag("Player")) continue;
    // Everything destroyed in the chain stays until the end of the frame, so the colliders found
    // here are all still there while it runs.
    if (auto* explosive = other.GetComponent<ExplosiveObject>()) explosive->Explode(hit);
    if (auto* body = other.GetComponent<engine::Rigidbody>()) {
      const engine::Transform& place = other.GetTransform();
      body->AddExplosionForce(_explosionForce * body->Mass(), place.Position() + place.Forward() * _radius, _radius);
    }
    if (auto* soldier = other.GetComponent<SoldierDie>()) {
      soldier->Die(centre - engine::Directions::Up * kThrowDepth, kSoldierThrow, _radius);
    }
  }
}

IRONCOURSE_TYPE(ExplosiveBarrel, ExplosiveObject);

}  // namespace Brenvik
