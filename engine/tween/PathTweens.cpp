// Path tweens: a transform through waypoints at constant speed, optionally facing along the path.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/tween/TransformProperties.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using namespace tween_detail;

// A waypoint closer than this to the start is the start itself.
constexpr float kSamePoint = 1e-4f;
constexpr float kSmallestLookAhead = 1e-4f;
constexpr float kFractionTolerance = 1e-5f;

struct PathPlan final : TweenPayload {
  Transform* transform = nullptr;
  TweenExtras* extras = nullptr;  // the tween's, which hold this plan and the waypoint callback
  std::vector<Vec3> waypoints;
  PathOptions options;
  std::optional<TweenPath> path;
  std::size_t nextWaypoint = 0;
};

PathPlan& PlanOf(const TweenRecord& record) { return *static_cast<PathPlan*>(record.target); }

void StartPath(TweenRecord& record) {
  PathPlan& plan = PlanOf(record);
  const Vec3 from = plan.transform->Position();
  std::vector<Vec3> points{from};
  for (const Vec3& waypoint : plan.waypoints) {
    if (points.size() > 1 || glm::length(waypoint - from) > kSamePoint) points.push_back(waypoint);
  }
  plan.path.emplace(std::move(points), plan.options.type, plan.options.resolution);
  plan.nextWaypoint = 0;
}

void Face(Transform& transform, const TweenPath& path, float fraction, float lookAhead) {
  const Vec3 direction = path.PointAhead(fraction + std::max(lookAhead, kSmallestLookAhead)) - transform.Position();
  if (glm::length(direction) > kEpsilon) transform.SetRotation(LookRotation(direction));
}

// The waypoints reached are announced after the move, forwards only; going back (a yoyo, a
// restart) makes the points ahead due again.
void AnnounceWaypoints(PathPlan& plan, TweenExtras& extras, float fraction) {
  const TweenPath& path = *plan.path;
  while (plan.nextWaypoint > 0 && fraction + kFractionTolerance < path.FractionAt(plan.nextWaypoint - 1)) {
    --plan.nextWaypoint;
  }
  while (plan.nextWaypoint < path.PointCount() && fraction + kFractionTolerance >= path.FractionAt(plan.nextWaypoint)) {
    const int reached = static_cast<int>(plan.nextWaypoint++);
    RunTweenCallback(extras.onWaypoint, reached);
  }
}

void ApplyPath(TweenRecord& record, TweenStep step) {
  PathPlan& plan = PlanOf(record);
  const float fraction = Clamp01(step.amount);
  plan.transform->SetPosition(plan.path->PointAt(fraction));
  if (plan.options.orientAlongPath) Face(*plan.transform, *plan.path, fraction, plan.options.lookAhead);
  // Callbacks come last: what they do may move the record.
  AnnounceWaypoints(plan, *plan.extras, fraction);
}

constexpr TweenKind kPathKind{&StartPath, &ApplyPath, nullptr};

}  // namespace

namespace Tweens {

Tween Path(Transform& transform, std::vector<Vec3> waypoints, float duration, const PathOptions& options) {
  auto plan = std::make_unique<PathPlan>();
  plan->transform = &transform;
  plan->waypoints = std::move(waypoints);
  plan->options = options;
  const Tween tween = TransformTween(kPathKind, transform, plan.get(), Vec4(0.0f), duration);
  TweenExtras& extras = TweenRunner::Current().Find(tween).control->Extras();
  plan->extras = &extras;
  extras.payload = std::move(plan);
  return tween;
}

}  // namespace Tweens
}  // namespace engine
