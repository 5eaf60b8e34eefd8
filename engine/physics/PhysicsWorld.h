#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/physics/PhysicsQueries.h"

class btCollisionObject;

namespace engine {

class Collider;
class CollisionFilter;
class ContactMaterials;
class ContactTracker;
class Joint;
class Rigidbody;
class SceneObject;
class Transform;
struct BulletWorld;
struct RigidbodySimulation;

// The physics module: one Bullet world that mirrors the enabled colliders, bodies and joints of
// the loaded scenes. Each physics step (after the components' FixedUpdate) it brings the poses
// that moved into Bullet, steps it by Time::FixedDeltaTime(), writes the dynamic bodies back into
// their transforms and sends the contact and trigger events. Components keep it informed as they
// are enabled, disabled and changed; game code uses Physics for queries and settings.
class PhysicsWorld final : public EngineModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* CurrentOrNull();

  void FixedStep() override;
  // Brings the poses of moved transforms into Bullet without stepping (queries see them then).
  void SyncTransforms();

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  // Its shape, centre or trigger flag changed.
  void RefreshCollider(Collider& collider);
  // Its friction or bounciness changed.
  void RefreshMaterial(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  // Its mass, drag, gravity, constraints or kind changed.
  void RefreshBody(Rigidbody& body);
  // Its centre of mass changed.
  void ReshapeBody(Rigidbody& body);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  // Its settings changed: it is rebuilt from the current poses before the next step.
  void RefreshJoint(Joint& joint);
  // The settings' gravity changed.
  void GravityChanged();
  // The collision matrix changed: every pair is filtered again.
  void CollisionMatrixChanged();

  // Queries first let in the bodies waiting to enter Bullet's world.
  bool Raycast(const Vec3& origin, const Vec3& direction, float distance, const QueryFilter& filter, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float distance,
                                     const QueryFilter& filter);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter);

 private:
  // A static collider or a trigger riding on a body, with a collision object of its own. The
  // sync looks at every one each step, so what it reads sits here.
  struct Standalone {
    SceneObject* object;
    Collider* collider;
    // The layer its pairs were last filtered with.
    int filterLayer;
    // A trigger riding on a body is synced with the body.
    bool ridesBody;
  };

  // Puts the bodies rebuilt since the last step or query into Bullet's world, each once.
  void AdmitPending();
  void SyncIntoBullet(bool applyMoves);
  void SyncBody(RigidbodySimulation& simulation, bool applyMoves);
  void OrderBodies();
  // Brings the object's pose and layer in; the transform's change flag is left to the caller,
  // since several colliders may share one transform.
  void SyncStandalone(Standalone& standalone);
  // A collider whose transform changed may have been moved under another body (or out of one);
  // the sync notes it and moves it over when its loops are done.
  void CheckBodyOf(Collider& collider);
  void Rehome();
  void WriteBack();
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void AddStandalone(Collider& collider, Rigidbody* body);
  void RemoveStandalone(Collider& collider);
  void Rebuild(Rigidbody& body);
  void ApplyBodySettings(Rigidbody& body);
  void Teleport(Rigidbody& body);
  void ApplyMove(Rigidbody& body);
  void RebuildOutdatedJoints();
  void BuildConstraint(Joint& joint);
  void TakeFrames(Joint& joint, const Rigidbody& own, const Rigidbody* connected);
  void DropConstraint(Joint& joint);
  void OutdateJointsOf(const Rigidbody& body);
  void Readd(btCollisionObject& object);
  // Wakes the bodies near an object (that is about to go, has just come or moved): sleeping
  // bodies would not notice on their own.
  void WakeBodiesAround(const btCollisionObject& object);

  std::unique_ptr<ContactMaterials> materials_;
  std::unique_ptr<BulletWorld> bullet_;
  std::unique_ptr<CollisionFilter> filter_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<Standalone> standalone_;
  std::vector<RigidbodySimulation*> bodies_;
  // Bodies rebuilt since the last step or query, in the order they first changed. A new object's
  // body is rebuilt once for itself and once per collider that joins it; Bullet's broadphase
  // takes it in (and the sleepers around it are woken) once, when it is needed.
  std::vector<RigidbodySimulation*> admissions_;
  std::vector<Joint*> joints_;
  std::vector<Collider*> rehome_;
  std::vector<Transform*> synced_;
  bool bodyOrderOutdated_ = false;
  float dampingStep_;
};

}  // namespace engine
