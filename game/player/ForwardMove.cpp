/*
 * Drives the tank with one endless routine, held in `_move`, that advances it by `_speed` each
 * frame. Events pause, resume or replace that routine, while tweens and the slow-motion setters
 * change `_speed`. A stop therefore has two parts, killing the routine and running the speed down,
 * and a clear undoes both: a new routine first, then the acceleration.
 */
#include "game/player/ForwardMove.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

// The gameplay camera's dip takes this long; the resume is then a formality (the zoom-out raised
// on gameplay start has set the tank going already).
constexpr float kStartDelay = 0.8f;
// After a clear the tank stands this long, then its tracks spin up and it accelerates.
constexpr float kRestartDelay = 0.5f;
constexpr float kTiresSpeedAfterStop = 2.3f;
// Half of kAcceleration, so the tracks reach full rate after 0.5 s while the tank needs 1 s.
constexpr float kTiresSpinUp = 0.5f;
constexpr float kAcceleration = 1.0f;

}  // namespace

void ForwardMove::Describe(engine::TypeBuilder<ForwardMove>& type) {
  type.Field("_tiresMaterial", &ForwardMove::_tiresMaterial)
      .Field("_particleSystem", &ForwardMove::_particleSystem)
      .Field("_soldierMesh", &ForwardMove::_soldierMesh)
      .RequiredField("_onZoomIn", &ForwardMove::_onZoomIn)
      .RequiredField("_onZoomOut", &ForwardMove::_onZoomOut)
      .RequiredField("_onPlatformCleared", &ForwardMove::_onPlatformCleared)
      .RequiredField("_onGameplayStart", &ForwardMove::_onGameplayStart)
      .Field("_speed", &ForwardMove::_speed)
      .Field("_slowMotionSpeed", &ForwardMove::_slowMotionSpeed)
      .Field("_tiresRotationSpeed", &ForwardMove::_tiresRotationSpeed);
  type.Method("SetSMSpeed", &ForwardMove::SetSMSpeed).Method("SetNormalSpeed", &ForwardMove::SetNormalSpeed);
}

// Taken before a stop or slow motion changes `_speed`; SetNormalSpeed and Accelerate go back to
// this value.
void ForwardMove::Awake() { _cachedSpeed = _speed; }

void ForwardMove::OnEnable() {
  _onGameplayStart->Subscribe(this, &ForwardMove::OnGameplayStart);
  _onZoomIn->Subscribe(this, &ForwardMove::StopMove);
  _onZoomOut->Subscribe(this, &ForwardMove::ResumeMove);
  _onPlatformCleared->Subscribe(this, &ForwardMove::SmoothStart);
}

// The drive exists from the first frame, paused: the tank stands until gameplay starts.
void ForwardMove::Start() {
  _move = engine::Scheduler::Start(Move(), Owner());
  _move.Pause();
}

void ForwardMove::OnDisable() {
  _onGameplayStart->Unsubscribe(this, &ForwardMove::OnGameplayStart);
  _onZoomIn->Unsubscribe(this, &ForwardMove::StopMove);
  _onZoomOut->Unsubscribe(this, &ForwardMove::ResumeMove);
  _onPlatformCleared->Unsubscribe(this, &ForwardMove::SmoothStart);
}

void ForwardMove::SmoothStop(float time, std::function<void()> onComplete) {
  // An older speed tween would go on writing `_speed` against the new one.
  _smoothMove.Kill();
  // Killed and not paused, so a zoom-out during the stop has no drive to resume.
  _move.Kill();
  slowedDown_ = false;
  engine::Scheduler::CallDelayed(
      time * 0.5f,
      [this] {
        // Hidden halfway through the stop: with `time` 1, after 0.5 s.
        if (_soldierMesh) _soldierMesh->SetActive(false);
      },
      Owner());
  _smoothMove =
      engine::Tweens::To(_speed, 0.0f, time).SetLink(Owner()).OnComplete([onComplete = std::move(onComplete)] {
        // Calling an empty std::function throws, so a stop without a callback needs this test.
        if (onComplete) onComplete();
      });
}

void ForwardMove::SetSMSpeed() {
  // Written straight into `_speed`, so Move uses it from its next step without easing.
  _speed = _slowMotionSpeed;
  slowedDown_ = true;
}

void ForwardMove::SetNormalSpeed() {
  _speed = _cachedSpeed;
  slowedDown_ = false;
}

void ForwardMove::OnGameplayStart() {
  engine::Scheduler::CallDelayed(
      kStartDelay, [this] { _move.Resume(); }, Owner());
}

// Both act on the drive only: while the tank stands at a platform there is none.
void ForwardMove::StopMove() { _move.Pause(); }
void ForwardMove::ResumeMove() { _move.Resume(); }

void ForwardMove::SmoothStart() {
  _smoothMove.Kill();
  if (_soldierMesh) _soldierMesh->SetActive(true);
  // A drive may still be running if the clear came without a stop; two at once would move the tank
  // twice a frame.
  _move.Kill();
  // This drive is not paused; after a finished stop `_speed` is 0, which keeps the tank in place
  // until Accelerate.
  _move = engine::Scheduler::Start(Move(), Owner());
  _tiresRotationSpeed = 0.0f;
  // This delay is given no owner, so the lambda holds a Ref and tests it in case the component is
  // gone by then.
  engine::Scheduler::CallDelayed(kRestartDelay, [self = engine::Ref<ForwardMove>(this)] {
    if (self) self->Accelerate();
  });
}

void ForwardMove::Accelerate() {
  if (_particleSystem) _particleSystem->Play();
  engine::Tweens::To(_tiresRotationSpeed, kTiresSpeedAfterStop, kTiresSpinUp)
      .SetEase(engine::Ease::OutCubic)
      .SetLink(Owner());
  // Kept in `_smoothMove` so that a stop can kill the acceleration midway. InCubic starts gently:
  // after 0.5 s the speed has covered 0.5 cubed, an eighth of the way.
  _smoothMove = engine::Tweens::To(_speed, _cachedSpeed, kAcceleration).SetEase(engine::Ease::InCubic).SetLink(Owner());
}

engine::Routine ForwardMove::Move() {
  while (true) {
    const float deltaTime = engine::Time::DeltaTime();
    engine::Transform& tank = GetTransform();
    // Scaled by frame time, so the pace does not depend on the frame rate: speed 6 over a 0.02 s
    // frame moves the tank 0.12 units.
    tank.SetPosition(tank.Position() + tank.Forward() * (deltaTime * _speed));
    if (_tiresMaterial != nullptr) {
      _tiresMaterial->SetMainTextureOffset(_tiresMaterial->MainTextureOffset() +
                                           engine::Vec2(0.0f, deltaTime * _tiresRotationSpeed));
    }
    // Gives control back until the next frame; without it the loop would never return.
    co_await engine::NextFrame();
  }
}

IRONCOURSE_TYPE(ForwardMove, engine::Component);

}  // namespace Brenvik
