#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/TagsAndLayers.h"

namespace engine {

class Collider;

// What game code asks of physics: ray casts and overlap tests against the colliders of the
// loaded scenes, gravity, and which layers collide. Queries see colliders where the last physics
// step (or SyncTransforms) put them; colliders enabled since are seen at once.
class Physics {
 public:
  // Every layer but "Ignore Raycast" (layer 2).
  static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};
  static constexpr LayerMask kAllLayers = LayerMask::Everything();
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Longer rays are cut to this.
  static constexpr float kMaxRayDistance = 10000.0f;

  // The nearest collider along the ray (`direction` need not be of unit length). A collider that
  // contains the origin is not hit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                            LayerMask layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider that reaches into the sphere, in the order the colliders were created.
  static std::vector<Collider*> OverlapSphere(const Vec3& position, float radius, LayerMask layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static const Vec3& Gravity();
  static void SetGravity(const Vec3& gravity);
  // Whether queries see triggers when they are not told (QueryTriggerInteraction::UseGlobal).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  // Brings transforms moved since the last step into the physics world now.
  static void SyncTransforms();
};

}  // namespace engine
