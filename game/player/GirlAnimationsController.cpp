/*
 * Collects the actions of one crew figure as separate methods registered by name: animator flags,
 * the hop into the tank, a missile shot and the slow-motion switch. They share no state but the
 * animator found in Awake. An unset reference drops the step that needs it.
 */
#include "game/player/GirlAnimationsController.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "game/core/Log.h"
#include "game/player/CrewMoves.h"
#include "game/player/Missile.h"

namespace Brenvik {
namespace {

// The scripted jump into the tank takes a fixed time, whatever the crew's own setting.
constexpr float kTankJumpDuration = 0.6f;
// The missile leaves above its origin and flies this far ahead.
const engine::Vec3 kMissileLift(0.0f, 0.5f, 0.0f);
constexpr float kMissileRange = 6.0f;
constexpr float kSlowMotion = 0.2f;

}  // namespace

void GirlAnimationsController::Describe(engine::TypeBuilder<GirlAnimationsController>& type) {
  type.Field("_gameplayPosition", &GirlAnimationsController::_gameplayPosition)
      .Field("_missile", &GirlAnimationsController::_missile)
      .Field("_missileOrigin", &GirlAnimationsController::_missileOrigin)
      .Field("_particleSystem", &GirlAnimationsController::_particleSystem)
      .Field("_timeScalingSystem", &GirlAnimationsController::_timeScalingSystem)
      .Field("_audioData", &GirlAnimationsController::_audioData)
      .Method("Shoot", &GirlAnimationsController::Shoot)
      .Method("Dance", &GirlAnimationsController::Dance)
      .Method("TankJump", &GirlAnimationsController::TankJump)
      .Method("LaunchMissileForward", &GirlAnimationsController::LaunchMissileForward)
      .Method("StartSM", &GirlAnimationsController::StartSM)
      .Method("StopSM", &GirlAnimationsController::StopSM);
}

void GirlAnimationsController::Awake() { animator_ = GetComponent<engine::Animator>(); }

void GirlAnimationsController::Shoot() {
  // This class only sets the flag; it has no method that clears it.
  if (animator_) animator_->SetBool("Shoot", true);
}

void GirlAnimationsController::Dance() {
  if (animator_) animator_->SetBool("Dance", true);
}

// `_gameplayPosition` is in the parent's space, because HopInto moves the local position.
void GirlAnimationsController::TankJump() { CrewMoves::HopInto(GetTransform(), _gameplayPosition, kTankJumpDuration); }

void GirlAnimationsController::LaunchMissileForward() {
  // Played before the checks, so the sound is heard even when no missile can be made.
  if (_audioData != nullptr) _audioData->Play();
  if (_missile == nullptr || !_missileOrigin) return;
  const engine::Vec3 from = _missileOrigin->Position() + kMissileLift;
  // Made without rotation: the origin's heading enters only through the target given to Move.
  engine::SceneObject& made = engine::Instantiate(*_missile, from, engine::kIdentityRotation);
  if (_particleSystem) _particleSystem->Play();
  auto* missile = made.GetComponent<Missile>();
  // The object already exists here, so a template without a Missile ends in a logged error and no
  // flight.
  if (missile == nullptr) {
    Systems::Utility::Log::Error("GirlAnimationsController on \"" + Owner().HierarchyPath() +
                                 "\": its missile template has no Missile to fly");
    return;
  }
  // The lift is part of both ends, so the path runs parallel to the origin's forward: origin (0,
  // 1, 0) with forward (0, 0, 1) gives (0, 1.5, 0) to (0, 1.5, 6). The qualified name calls
  // Missile's own Move, even if a derived type overrides it.
  missile->Missile::Move(from + kMissileRange * _missileOrigin->Forward());
}

void GirlAnimationsController::StartSM() {
  if (_timeScalingSystem != nullptr) _timeScalingSystem->SlowMotion(kSlowMotion, 0.0f);
}

void GirlAnimationsController::StopSM() {
  if (_timeScalingSystem != nullptr) _timeScalingSystem->Reset();
}

IRONCOURSE_TYPE(GirlAnimationsController, engine::Component);

}  // namespace Brenvik
