/*
 * Gives game code static access to the current PhysicsWorld and to PhysicsSettings. Queries turn
 * their arguments into a unit ray and a QueryFilter before the world sees them, and find nothing
 * when no world exists. Settings are stored even without a world; with one, it is told as well,
 * because its bodies and pairs were set up from the old values.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <optional>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

QueryFilter FilterFor(LayerMask layers, QueryTriggerInteraction triggers) {
  // UseGlobal is resolved at the time of the query, so the filter below carries a plain yes or no.
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && Physics::QueriesHitTriggers());
  return {layers, hitTriggers};
}

struct Ray {
  Vec3 direction;
  float distance;
};

// The ray's unit direction and length, or nothing for a ray that goes nowhere.
std::optional<Ray> RayOf(const Vec3& direction, float maxDistance) {
  const float length = glm::length(direction);
  // Written as a negated comparison so that a NaN distance is refused along with zero and negative
  // ones.
  if (length < kEpsilon || !(maxDistance > 0.0f)) return std::nullopt;
  // The cut also makes the default infinite distance finite, which the ray's end point needs:
  // origin + direction * distance.
  return Ray{direction / length, std::min(maxDistance, Physics::kMaxRayDistance)};
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  const std::optional<Ray> ray = RayOf(direction, maxDistance);
  // On a miss, or without a world or a usable ray, "hit" keeps what the caller had in it.
  return world != nullptr && ray &&
         world->Raycast(origin, ray->direction, ray->distance, FilterFor(layerMask, triggers), &hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  const std::optional<Ray> ray = RayOf(direction, maxDistance);
  return world != nullptr && ray &&
         world->Raycast(origin, ray->direction, ray->distance, FilterFor(layerMask, triggers), nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  const std::optional<Ray> ray = RayOf(direction, maxDistance);
  if (world == nullptr || !ray) return {};
  return world->RaycastAll(origin, ray->direction, ray->distance, FilterFor(layerMask, triggers));
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& position, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  // A radius of zero is let through and tests a single point.
  if (world == nullptr || radius < 0.0f) return {};
  return world->OverlapSphere(position, radius, FilterFor(layerMask, triggers));
}

const Vec3& Physics::Gravity() { return PhysicsSettings::Instance().Gravity(); }

void Physics::SetGravity(const Vec3& gravity) {
  PhysicsSettings::Instance().SetGravity(gravity);
  // Bodies carry their own copy of gravity, so the world has to hand the new value to them.
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->GravityChanged();
}

bool Physics::QueriesHitTriggers() { return PhysicsSettings::Instance().QueriesHitTriggers(); }

void Physics::SetQueriesHitTriggers(bool hit) { PhysicsSettings::Instance().SetQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsSettings::Instance().SetLayersCollide(a, b, !ignore);
  // Pairs Bullet already tracks were admitted under the old matrix and must be filtered anew.
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->CollisionMatrixChanged();
}

// A layer index out of range reads as ignored, since LayersCollide answers false for it.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !PhysicsSettings::Instance().LayersCollide(a, b); }

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->SyncTransforms();
}

}  // namespace engine
