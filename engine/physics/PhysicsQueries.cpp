/*
 * Answers ray casts and sphere overlaps by letting Bullet find candidates and mapping its objects
 * back to engine colliders. A standalone object stands for one collider, while a body's object may
 * stand for several, told apart by child index for rays and by walking the body's solids for
 * spheres. Layer and trigger rules are applied here through QueryFilter. Results that hold several
 * colliders are sorted, because Bullet's own order carries no meaning.
 */
#include "engine/physics/PhysicsQueries.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionObjectLinks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodySimulation.h"

namespace engine {
namespace {

// Closer than this to a collider counts as inside it.
constexpr float kInsideTolerance = 1e-5f;

// Relies on ClosestPoint giving back the point itself when it lies inside the collider.
bool Contains(const Collider& collider, const Vec3& point) {
  return glm::distance(collider.ClosestPoint(point), point) <= kInsideTolerance;
}

// Collects the hits Bullet reports that the filter accepts. Bullet only reports hits nearer than
// m_closestHitFraction, so the nearest search lowers it with every hit and the full search never.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  // The filter is kept by reference and must outlive the collector.
  RayCollector(const Vec3& origin, const Vec3& direction, float distance, const QueryFilter& filter, bool every)
      : origin_(origin), direction_(direction), distance_(distance), filter_(filter), every_(every) {}

  // A collider alone, or a body's only collider, is filtered before its shape is tested (a
  // bullet's ray passes the other bullets without a narrow-phase test); a body's several
  // colliders are checked one by one as they are hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Collider* single = StandaloneCollider(object);
    // Child -1 asks for the body's one collider; a compound leaves "single" null.
    if (single == nullptr && !object.getCollisionShape()->isCompound()) single = LinkedCollider(object, -1);
    // Null means the collider is not known yet, so the shape test must run and addSingleResult
    // filters the child it hits. This override replaces Bullet's own group and mask test.
    return single == nullptr || filter_.Accepts(*single);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound Bullet reports the index of the child that was hit in m_triangleIndex.
    const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = LinkedCollider(*result.m_collisionObject, child);
    // Returning the fraction unchanged keeps the ray at its length; otherwise a rejected collider
    // would hide the ones behind it.
    if (collider == nullptr || !filter_.Accepts(*collider) || Contains(*collider, origin_)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // The fraction runs from 0 at the origin to 1 at the end: 0.25 of a ray of 40 is a hit at 10.
    const float along = result.m_hitFraction * distance_;
    RaycastHit hit{origin_ + direction_ * along, glm::normalize(FromBullet(normal)), along, collider,
                   &collider->GetTransform(),    collider->AttachedRigidbody()};
    if (every_) {
      hits_.push_back(hit);
    } else {
      // Bullet was told to report only nearer hits, so a new one replaces the last.
      hits_.assign(1, hit);
      m_closestHitFraction = result.m_hitFraction;
    }
    m_collisionObject = result.m_collisionObject;
    return m_closestHitFraction;
  }

  std::vector<RaycastHit>& Hits() { return hits_; }

 private:
  Vec3 origin_;
  Vec3 direction_;
  float distance_;
  const QueryFilter& filter_;
  bool every_;
  std::vector<RaycastHit> hits_;
};

std::vector<RaycastHit> CastRay(const btCollisionWorld& world, const Vec3& origin, const Vec3& direction,
                                float distance, const QueryFilter& filter, bool every) {
  RayCollector collector(origin, direction, distance, filter, every);
  world.rayTest(ToBullet(origin), ToBullet(origin + direction * distance), collector);
  return std::move(collector.Hits());
}

class ObjectsInBox final : public btBroadphaseAabbCallback {
 public:
  // Returning true keeps the search going. These are overlaps of bounding boxes only, so the
  // caller still has to measure the distance.
  bool process(const btBroadphaseProxy* proxy) override {
    objects_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  const std::vector<const btCollisionObject*>& Objects() const { return objects_; }

 private:
  std::vector<const btCollisionObject*> objects_;
};

bool ByCreation(const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); }

}  // namespace

bool QueryFilter::Accepts(const Collider& collider) const {
  // The layer and trigger flag are read from the collider at query time, not from what Bullet was
  // given when it was added.
  return layers.Contains(collider.Owner().Layer()) && (hitTriggers || !collider.IsTrigger());
}

bool RaycastNearest(const btCollisionWorld& world, const Vec3& origin, const Vec3& direction, float distance,
                    const QueryFilter& filter, RaycastHit* hit) {
  const std::vector<RaycastHit> hits = CastRay(world, origin, direction, distance, filter, false);
  if (hits.empty()) return false;
  if (hit != nullptr) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> RaycastEvery(const btCollisionWorld& world, const Vec3& origin, const Vec3& direction,
                                     float distance, const QueryFilter& filter) {
  std::vector<RaycastHit> hits = CastRay(world, origin, direction, distance, filter, true);
  // Equal distances fall back to creation order, which keeps the result independent of the order
  // in which Bullet visits objects.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return ByCreation(a.collider, b.collider);
  });
  return hits;
}

std::vector<Collider*> CollidersInSphere(btCollisionWorld& world, const Vec3& center, float radius,
                                         const QueryFilter& filter) {
  ObjectsInBox candidates;
  const Vec3 reach(radius);
  // The box is larger than the sphere: with radius 1 its corners lie about 1.73 from the centre.
  // The exact distance test in "consider" removes the excess.
  world.getBroadphase()->aabbTest(ToBullet(center - reach), ToBullet(center + reach), candidates);
  std::vector<Collider*> found;
  auto consider = [&](Collider& collider) {
    if (filter.Accepts(collider) && glm::distance(collider.ClosestPoint(center), center) <= radius) {
      found.push_back(&collider);
    }
  };
  for (const btCollisionObject* object : candidates.Objects()) {
    if (Collider* standalone = StandaloneCollider(*object)) {
      consider(*standalone);
    } else if (const Rigidbody* body = LinkedBody(*object); body != nullptr && body->Simulation() != nullptr) {
      // Only solids are looked at here; triggers riding on the body have objects of their own and
      // come up as standalone candidates.
      for (Collider* solid : body->Simulation()->solids) consider(*solid);
    }
  }
  std::sort(found.begin(), found.end(), ByCreation);
  return found;
}

}  // namespace engine
