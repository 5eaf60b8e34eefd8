#pragma once

// Ray casts and overlap tests against a Bullet world of engine colliders (engine-internal; game
// code calls Physics).

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/TagsAndLayers.h"

class btCollisionWorld;

namespace engine {

class Collider;

// Which colliders a query sees: those on the mask's layers, triggers only when asked.
struct QueryFilter {
  LayerMask layers = LayerMask::Everything();
  bool hitTriggers = true;

  bool Accepts(const Collider& collider) const;
};

// `direction` of unit length. A collider that contains the origin is not hit.
bool RaycastNearest(const btCollisionWorld& world, const Vec3& origin, const Vec3& direction, float distance,
                    const QueryFilter& filter, RaycastHit* hit);
// Every collider the ray enters, nearest first (ties in creation order).
std::vector<RaycastHit> RaycastEvery(const btCollisionWorld& world, const Vec3& origin, const Vec3& direction,
                                     float distance, const QueryFilter& filter);
// Every collider that reaches into the sphere (its nearest point within `radius` of `center`), in
// the order the colliders were created.
std::vector<Collider*> CollidersInSphere(btCollisionWorld& world, const Vec3& center, float radius,
                                         const QueryFilter& filter);

}  // namespace engine
