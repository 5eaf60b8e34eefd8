/*
 * Activate lays a five-point curve from the target's pose at that moment and flies it with one
 * path tween. The waypoint callback starts a separate turn towards the target, and the completion
 * wakes the components on the first child. Both callbacks hold the target as a Ref and test it,
 * since it may be gone by then. StopMove ends flight and turn together.
 */
#include "game/helicopters/HelicopterMove.h"

#include "engine/core/Codec.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

constexpr float kStartBehind = 15.0f;
constexpr float kHeight = 3.0f;
constexpr int kPathResolution = 10;
// Matches the last of the five points in Activate, counted from 0; it has to change with the
// number of points.
constexpr int kHoverPoint = 4;
constexpr float kTurnDuration = 1.0f;

}  // namespace

void HelicopterMove::Describe(engine::TypeBuilder<HelicopterMove>& type) {
  type.Field("_soldiers", &HelicopterMove::_soldiers)
      .Field("_distance", &HelicopterMove::_distance)
      .Field("_duration", &HelicopterMove::_duration)
      .Field("_lookAtDuration", &HelicopterMove::_lookAtDuration)
      .Field("onFlightStart", &HelicopterMove::onFlightStart);
}

void HelicopterMove::OnDestroy() { StopMove(); }

void HelicopterMove::Activate(engine::Transform& target) {
  for (const engine::Ref<Soldier>& soldier : _soldiers) {
    if (soldier) soldier->SetIsClimbing(true);
  }
  const engine::Vec3 side = engine::Random::Value() > 0.5f ? target.Right() : -target.Right();
  const engine::Vec3 forward = target.Forward();
  const engine::Vec3 base = target.Position() + kHeight * engine::Directions::Up;
  const float d = _distance;
  // With `_distance` 10 the points lie -15, 5, 8, 9 and 7 units along forward and 0, 2, 1, -1 and
  // -1.5 along the drawn side. The path so passes the target on one side, crosses over at its far
  // end and comes back a little.
  std::vector<engine::Vec3> points{base - kStartBehind * forward, base + 0.5f * d * forward + 2.0f * side,
                                   base + (d - 2.0f) * forward + side, base + (d - 1.0f) * forward - side,
                                   base + 0.7f * d * forward - 1.5f * side};
  // Set before the tween is made, so the flight starts on the curve and not where the object stood
  // in the scene.
  GetTransform().SetPosition(points.front());
  engine::PathOptions options;
  options.type = engine::PathType::CatmullRom;
  options.resolution = kPathResolution;
  options.orientAlongPath = true;
  options.lookAhead = _lookAtDuration;
  const engine::Ref<engine::Transform> aim(&target);
  // A second wake must not leave two path tweens moving one transform.
  _move.Kill();
  _move = engine::Tweens::Path(GetTransform(), std::move(points), _duration, options)
              .SetEase(engine::Ease::Linear)
              .OnWaypoint([this, aim](int index) {
                if (index == kHoverPoint) TurnTo(aim);
              })
              .OnComplete([this, aim] { Arrive(aim); });
  onFlightStart.Invoke();
}

void HelicopterMove::TurnTo(const engine::Ref<engine::Transform>& target) {
  // The tank may have gone during the flight: the helicopter then keeps its heading.
  if (!target) return;
  turn_.Kill();
  turn_ = engine::Tweens::LookAt(GetTransform(), target->Position(), kTurnDuration);
}

// What wakes sits on the first child's object, so the order of the children matters. Without a
// child, or with the target gone, nothing is woken.
void HelicopterMove::Arrive(const engine::Ref<engine::Transform>& target) {
  if (!target || GetTransform().ChildCount() == 0) return;
  const engine::SceneObject& body = GetTransform().GetChild(0).Owner();
  // Collected first: what wakes may add or remove components.
  const std::vector<IStartableTransform*> startables = body.GetComponents<IStartableTransform>();
  for (IStartableTransform* startable : startables) {
    if (startable == this) break;
    startable->Activate(*target);
  }
}

void HelicopterMove::StopMove() {
  _move.Kill();
  turn_.Kill();
}

IRONCOURSE_TYPE(HelicopterMove, engine::Component);

}  // namespace Brenvik
