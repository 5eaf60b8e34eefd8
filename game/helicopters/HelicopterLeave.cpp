/*
 * Leave counts its calls and starts a relative climb on the second, whose completion destroys the
 * owner; StopMove kills that climb and also runs on destruction.
 */
#include "game/helicopters/HelicopterLeave.h"

#include "engine/scene/ObjectLifetime.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

constexpr int kRopes = 2;
constexpr float kClimb = 10.0f;
constexpr float kClimbDuration = 2.0f;

}  // namespace

void HelicopterLeave::Describe(engine::TypeBuilder<HelicopterLeave>& /*type*/) {}

void HelicopterLeave::OnDestroy() { StopMove(); }

void HelicopterLeave::Leave() {
  if (destroyed) return;
  // The test is for equality, so a third call gives 3 and cannot start a second climb.
  if (++_soldierDropped != kRopes) return;
  engine::Transform& body = GetTransform();
  _move = engine::Tweens::Move(body, body.Up() * kClimb, kClimbDuration).SetRelative().OnComplete([this] {
    engine::Destroy(&Owner());
  });
}

void HelicopterLeave::StopMove() { _move.Kill(); }

IRONCOURSE_TYPE(HelicopterLeave, engine::Component);

}  // namespace Brenvik
