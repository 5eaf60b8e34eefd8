/*
 * Builds the path tween that vehicles drive along and wakes what they carry. The two steps are
 * separate: the caller chains ActivateAll to the tween's completion.
 */
#include "game/vehicles/VehiclePath.h"

#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

constexpr int kPathResolution = 10;

}  // namespace

engine::Tween VehiclePath::Drive(engine::Transform& mover, const std::vector<engine::Ref<engine::Transform>>& waypoints,
                                 float duration, engine::Ease ease, float lookAhead,
                                 const engine::SceneObject& vehicle) {
  std::vector<engine::Vec3> points;
  points.reserve(waypoints.size());
  for (const engine::Ref<engine::Transform>& waypoint : waypoints) {
    // Positions are copied at the start, so waypoints moved later do not bend the path. A missing
    // one is skipped: A, gone, C drives straight from A to C.
    if (waypoint) points.push_back(waypoint->Position());
  }
  engine::PathOptions options;
  options.type = engine::PathType::Linear;
  options.resolution = kPathResolution;
  options.orientAlongPath = true;
  options.lookAhead = lookAhead;
  // Linked to the vehicle, not the mover, since the two may be different objects.
  return engine::Tweens::Path(mover, std::move(points), duration, options).SetEase(ease).SetLink(vehicle);
}

void VehiclePath::ActivateAll(const engine::SceneObject& root, const IStartableTransform& except,
                              engine::Transform& target) {
  // Collected first: what wakes may add or remove components of the hierarchy.
  const std::vector<IStartableTransform*> startables = root.GetComponentsInChildren<IStartableTransform>();
  for (IStartableTransform* startable : startables) {
    // The caller is itself a startable under `root`; waking it would start its movement over.
    if (startable != &except) startable->Activate(target);
  }
}

}  // namespace Brenvik
