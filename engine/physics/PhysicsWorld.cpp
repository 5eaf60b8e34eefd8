/*
 * Mirrors enabled colliders, bodies and joints into a Bullet world and carries the simulated poses
 * back to the transforms. FixedStep syncs transforms in, rebuilds joints, steps, writes back and
 * then delivers contact events. Solids below a body become part of its shape, while triggers and
 * colliders without a body are standalone Bullet objects. A change of shape or membership runs
 * through Detach, Attach and Rebuild, which takes the body out of Bullet and queues it;
 * AdmitPending puts queued bodies in before they are stepped or queried.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/LogSink.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderSimulation.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/CollisionObjectLinks.h"
#include "engine/physics/ContactMaterials.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointSimulation.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodySimulation.h"
#include "engine/tween/BodyMover.h"

namespace engine {

// Which transforms moved since the physics world last mirrored them. It is the world's own flag:
// game code has HasChanged for itself, and neither clears the other's.
class PhysicsTransformSync {
 public:
  static bool Moved(const Transform& transform) { return transform.movedForPhysics_; }
  static void MarkSynced(Transform& transform) {
    transform.movedForPhysics_ = false;
    transform.Unmark();
  }
};

namespace {

bool MovedSinceSync(const Transform& transform) { return PhysicsTransformSync::Moved(transform); }
void MarkSynced(Transform& transform) { PhysicsTransformSync::MarkSynced(transform); }

// Tweens of rigid bodies move them as kinematic moves, so what they push is pushed; objects without
// a body just move.
void MoveBodyTo(Transform& transform, const Vec3& position) {
  if (auto* body = transform.Owner().GetComponent<Rigidbody>()) {
    body->MovePosition(position);
  } else {
    transform.SetPosition(position);
  }
}

void TurnBodyTo(Transform& transform, const Quat& rotation) {
  if (auto* body = transform.Owner().GetComponent<Rigidbody>()) {
    body->MoveRotation(rotation);
  } else {
    transform.SetRotation(rotation);
  }
}

PhysicsWorld* gCurrent = nullptr;

constexpr float kPoseTolerance = 1e-5f;

// Drag divides the velocity by 1 + drag × step each step; Bullet's damping d scales it by
// (1 − d)^step, so d = 1 − (1 + drag × step)^(−1 / step).
float DampingFor(float drag, float step) {
  // With drag 1 and a step of 0.02, d = 1 - 1.02^-50, about 0.628; raised to 0.02, the remaining
  // 0.372 gives 1 / 1.02 per step, as wanted.
  return drag <= 0.0f ? 0.0f : 1.0f - std::pow(1.0f + drag * step, -1.0f / step);
}

bool SamePose(const btTransform& a, const btTransform& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  return (a.getOrigin() - b.getOrigin()).length() <= kPoseTolerance &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) <= kPoseTolerance;
}

// Being deactivated or torn down: it will leave the simulation in a moment anyway.
bool Leaving(const Collider& collider) { return collider.IsDestroying() || !collider.Owner().ActiveInHierarchy(); }

int DepthOf(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) ++depth;
  return depth;
}

// The nearest simulated body on the collider's object or above it.
Rigidbody* BodyFor(const Collider& collider) {
  for (const SceneObject* object = &collider.Owner(); object != nullptr; object = object->Parent()) {
    Rigidbody* body = object->GetComponent<Rigidbody>();
    // A Rigidbody without a simulation is passed over, so its colliders belong to the next
    // simulated body further up.
    if (body != nullptr && body->Simulation() != nullptr) return body;
  }
  return nullptr;
}

// Once everything that mirrors them is synced.
void ClearChanged(RigidbodySimulation& simulation) {
  MarkSynced(simulation.object->GetTransform());
  for (Collider* trigger : simulation.triggers) MarkSynced(trigger->GetTransform());
  // Otherwise the solids all sit on the body's own object, whose transform is marked already.
  if (!simulation.solidsBelow) return;
  for (Collider* solid : simulation.solids) MarkSynced(solid->GetTransform());
}

bool HasBodyAbove(const SceneObject& object) {
  for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
    const Rigidbody* body = parent->GetComponent<Rigidbody>();
    if (body != nullptr && body->Simulation() != nullptr) return true;
  }
  return false;
}

btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
  // Bullet multiplies motion by these factors: freezing only Y gives (1, 0, 1).
  return {HasConstraints(constraints, x) ? 0.0f : 1.0f, HasConstraints(constraints, y) ? 0.0f : 1.0f,
          HasConstraints(constraints, z) ? 0.0f : 1.0f};
}

// Wakes the dynamic bodies whose bounds a box query finds.
class SleeperWaker final : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override {
    // The upcast yields null for the plain collision objects of standalone colliders.
    btRigidBody* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (body != nullptr && !body->isStaticOrKinematicObject()) body->activate(true);
    return true;
  }
};

// A body spinning with equal moments about its three axes (a ball, a cube, a body with no solid
// collider) feels no gyroscopic torque: Bullet's implicit step for it only adds rounding, and
// costs the same as for a spinning plank. Bullets and most projectiles are balls.
int GyroscopicFlags(int flags, const btVector3& inertia) {
  const bool even = inertia.x() == inertia.y() && inertia.y() == inertia.z();
  return even ? flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
}

bool Uses(const btTypedConstraint& constraint, const btRigidBody& body) {
  return &constraint.getRigidBodyA() == &body || &constraint.getRigidBodyB() == &body;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : materials_(std::make_unique<ContactMaterials>()),
      bullet_(std::make_unique<BulletWorld>()),
      filter_(std::make_unique<CollisionFilter>()),
      contacts_(std::make_unique<ContactTracker>()),
      dampingStep_(Time::FixedDeltaTime()) {
  // Thrown before gCurrent is assigned. The destructor does not run for a constructor that throws,
  // so the first world stays current.
  if (gCurrent != nullptr) throw std::logic_error("only one physics world may exist at a time");
  gCurrent = this;
  // Settings live in a singleton and would otherwise carry over from a previous world.
  PhysicsSettings::Instance().Reset();
  bullet_->world->getPairCache()->setOverlapFilterCallback(filter_.get());
  BodyMover::Install(MoveBodyTo, TurnBodyTo);
}

// The world goes after the scenes (World destroys them first), so nothing is registered anymore.
PhysicsWorld::~PhysicsWorld() {
  BodyMover::InstallDefaults();
  gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::CurrentOrNull() { return gCurrent; }

void PhysicsWorld::FixedStep() {
  const float step = Time::FixedDeltaTime();
  // The damping values depend on the step length, so they are worked out again for the bodies when
  // it changes.
  if (step != dampingStep_) {
    dampingStep_ = step;
    for (RigidbodySimulation* body : bodies_) ApplyBodySettings(*body->owner);
  }
  SyncIntoBullet(true);
  // Comes after the sync, which may rebuild bodies and so outdate their joints, and which has put
  // the bodies into the Bullet world.
  RebuildOutdatedJoints();
  // Saved before the solver changes it; collision events report their relative velocity from this.
  for (RigidbodySimulation* body : bodies_) body->stepStartVelocity = FromBullet(body->body->getLinearVelocity());
  bullet_->Step(step);
  WriteBack();
  contacts_->Update(*bullet_->dispatcher);
  // Last, so that callbacks see the poses of this step and may add or remove bodies and colliders
  // while no loop above is running.
  contacts_->Deliver();
}

// Targets set by MovePosition and MoveRotation stay pending until the next FixedStep.
void PhysicsWorld::SyncTransforms() { SyncIntoBullet(false); }

void PhysicsWorld::AdmitPending() {
  // The list is taken out first, leaving the member empty for bodies queued later. Queuing lets
  // several rebuilds between two steps cost a single insertion.
  for (RigidbodySimulation* simulation : std::exchange(admissions_, {})) {
    simulation->admissionPending = false;
    bullet_->world->addRigidBody(simulation->body.get());
    // Has to follow the insertion: the bounds it searches come from the broadphase proxy.
    WakeBodiesAround(*simulation->body);
  }
}

void PhysicsWorld::SyncIntoBullet(bool applyMoves) {
  // Teleports refresh bounds in the broadphase: every body is in it first.
  AdmitPending();
  for (RigidbodySimulation* body : bodies_) SyncBody(*body, applyMoves);
  for (Standalone& standalone : standalone_) {
    // Triggers on a body are synced by SyncBody, together with that body.
    if (standalone.ridesBody) continue;
    if (standalone.object->Layer() != standalone.filterLayer || MovedSinceSync(standalone.object->GetTransform())) {
      SyncStandalone(standalone);
      // Several colliders may share one object. Clearing its flag right here would hide the move
      // from the ones later in the list, so the marks are cleared after the loop.
      synced_.push_back(&standalone.object->GetTransform());
    }
  }
  for (Transform* transform : std::exchange(synced_, {})) MarkSynced(*transform);
  // Moving colliders between bodies edits standalone_ and the lists of solids, which must not
  // happen while the loops above walk them.
  Rehome();
  // What the sync rebuilt (reshaped bodies, colliders gone over to another body).
  AdmitPending();
}

void PhysicsWorld::CheckBodyOf(Collider& collider) {
  // Only queues the collider; Rehome does the change once the caller's loops are done.
  if (BodyFor(collider) != collider.AttachedRigidbody()) rehome_.push_back(&collider);
}

void PhysicsWorld::Rehome() {
  for (Collider* collider : std::exchange(rehome_, {})) {
    Detach(*collider);
    Attach(*collider);
  }
}

void PhysicsWorld::SyncBody(RigidbodySimulation& simulation, bool applyMoves) {
  Rigidbody& body = *simulation.owner;
  const bool moved = MovedSinceSync(simulation.object->GetTransform());
  // Bullet filters a pair when it is formed, so a new layer takes effect only once the body is
  // added again.
  bool reshape = simulation.object->Layer() != simulation.filterLayer;
  if (moved) {
    const int depth = DepthOf(*simulation.object);
    // A move may come from a new parent, and WriteBack depends on parents being handled before
    // their children.
    bodyOrderOutdated_ = bodyOrderOutdated_ || depth != simulation.depth;
    simulation.depth = depth;
  }
  // If the body has not moved and its solids all sit on its own object, none of them can have
  // moved either.
  if (moved || simulation.solidsBelow) {
    for (Collider* solid : simulation.solids) {
      if (!MovedSinceSync(solid->GetTransform())) continue;
      CheckBodyOf(*solid);
      const ColliderSimulation& shape = *solid->Simulation();
      // Compared in the body's frame: a solid carried along by its body keeps its local pose and
      // forces no rebuild, whereas one shifted against the body does.
      reshape = reshape || ShapeScaleOf(*solid) != shape.shapeScale ||
                !SamePose(PoseRelativeTo(body, *solid), shape.localPose);
    }
  }
  if (reshape) {
    // Rebuild takes the pose from the transform as well, which is why a teleport is needed only in
    // the other branch.
    Rebuild(body);
  } else if (moved && !SamePose(ObjectPoseOf(simulation), PoseOf(simulation.object->GetTransform()))) {
    Teleport(body);
  }
  // After the teleport, so that a requested move wins over a transform that was set directly.
  if (applyMoves && simulation.moveTarget) ApplyMove(body);
  for (Collider* trigger : simulation.triggers) SyncStandalone(standalone_[trigger->Simulation()->standaloneSlot]);
  // Must stay last: the checks on solids and triggers above read the flags it clears.
  ClearChanged(simulation);
}

void PhysicsWorld::SyncStandalone(Standalone& standalone) {
  Collider& collider = *standalone.collider;
  ColliderSimulation& simulation = *collider.Simulation();
  if (standalone.object->Layer() != standalone.filterLayer) {
    standalone.filterLayer = standalone.object->Layer();
    Readd(*simulation.object);
  }
  if (!MovedSinceSync(standalone.object->GetTransform())) return;
  // The move may be due to a new parent, which can put the collider under another body.
  CheckBodyOf(collider);
  const btTransform pose = ShapePoseFromTransform(collider);
  const bool rescaled = ShapeScaleOf(collider) != simulation.shapeScale;
  // A transform can be flagged although its world pose is unchanged, for example when it was moved
  // and moved back. Neighbours are then left asleep.
  if (!rescaled && SamePose(pose, simulation.object->getWorldTransform())) return;
  const bool solidStatic = simulation.body == nullptr && !collider.IsTrigger();
  // Wakes what rests at the old place, while the stored bounds still describe it; the second call,
  // after the update, wakes what is at the new place.
  if (solidStatic) WakeBodiesAround(*simulation.object);
  if (rescaled) {
    BuildShape(collider, simulation);
    // BuildShape replaced the shape the object pointed to, so the object gets the new one before
    // Bullet uses it again.
    simulation.object->setCollisionShape(simulation.shape.get());
    Readd(*simulation.object);
  }
  simulation.object->setWorldTransform(pose);
  // A sleeping static object does not get its bounds refreshed by the step, so it is done by hand.
  bullet_->world->updateSingleAabb(simulation.object.get());
  if (solidStatic) WakeBodiesAround(*simulation.object);
}

void PhysicsWorld::OrderBodies() {
  // Parents go before children: writing a parent's transform drags its children along, and a
  // nested body written later puts its own world pose back. Bodies at equal depth keep their
  // order.
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [](const RigidbodySimulation* a, const RigidbodySimulation* b) { return a->depth < b->depth; });
  for (RigidbodySimulation* body : bodies_) body->nested = HasBodyAbove(*body->object);
  bodyOrderOutdated_ = false;
}

void PhysicsWorld::WriteBack() {
  if (bodyOrderOutdated_) OrderBodies();
  for (RigidbodySimulation* body : bodies_) {
    if (body->body->isKinematicObject()) {
      // A kinematic body is written back only in a step where ApplyMove moved it; otherwise its
      // transform is already the source of its pose.
      if (!std::exchange(body->moved, false)) continue;
    } else if (!body->body->isActive() && !(body->nested && MovedSinceSync(body->object->GetTransform()))) {
      // Asleep, and not moved along by a body above written back before it.
      continue;
    }
    const Pose pose = FromBullet(ObjectPoseOf(*body));
    body->object->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    // Triggers follow at once, so their bounds match the body's new pose before the contacts are
    // collected.
    for (Collider* trigger : body->triggers) SyncStandalone(standalone_[trigger->Simulation()->standaloneSlot]);
    // Without this the next sync would take the world's own writing for a move made by game code.
    ClearChanged(*body);
  }
  Rehome();
}

void PhysicsWorld::AddCollider(Collider& collider) {
  collider.simulation_ = std::make_unique<ColliderSimulation>();
  BuildShape(collider, *collider.simulation_);
  Attach(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  // Read before Detach cuts the link; the contact pairs were formed with this body and are ended
  // with it.
  Rigidbody* formerBody = collider.AttachedRigidbody();
  Detach(collider);
  collider.simulation_.reset();
  contacts_->EndPairsOf(collider, formerBody);
}

void PhysicsWorld::RefreshMaterial(Collider& collider) {
  ColliderSimulation* simulation = collider.Simulation();
  if (simulation == nullptr) return;
  if (simulation->object) {
    ApplyMaterial(*simulation->object, collider);
  } else if (simulation->body != nullptr && !simulation->body->Simulation()->compound) {
    ApplyMaterial(*simulation->body->Simulation()->body, collider);
  }
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
  if (collider.Simulation() == nullptr) return;
  // Detached first, because the body's shape or the standalone object still refers to the shape
  // that BuildShape replaces.
  Detach(collider);
  BuildShape(collider, *collider.Simulation());
  Attach(collider);
}

void PhysicsWorld::Attach(Collider& collider) {
  ColliderSimulation& simulation = *collider.Simulation();
  // The scale may have changed while the collider was changing places.
  if (ShapeScaleOf(collider) != simulation.shapeScale) BuildShape(collider, simulation);
  Rigidbody* body = BodyFor(collider);
  // A trigger gets an object of its own even below a body: as part of the body's shape it could
  // not be given CF_NO_CONTACT_RESPONSE by itself.
  if (body == nullptr || collider.IsTrigger()) {
    AddStandalone(collider, body);
    return;
  }
  simulation.body = body;
  body->Simulation()->solids.push_back(&collider);
  Rebuild(*body);
}

void PhysicsWorld::Detach(Collider& collider) {
  ColliderSimulation& simulation = *collider.Simulation();
  Rigidbody* body = std::exchange(simulation.body, nullptr);
  // Decided by what was built, not by IsTrigger, since the trigger setting may have changed since
  // Attach.
  if (simulation.object) {
    RemoveStandalone(collider);
    if (body != nullptr) std::erase(body->Simulation()->triggers, &collider);
  } else if (body != nullptr) {
    std::erase(body->Simulation()->solids, &collider);
    simulation.childIndex = -1;
    Rebuild(*body);
  }
}

void PhysicsWorld::AddStandalone(Collider& collider, Rigidbody* body) {
  ColliderSimulation& simulation = *collider.Simulation();
  simulation.body = body;
  simulation.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *simulation.object;
  object.setCollisionShape(simulation.shape.get());
  LinkToCollider(object, collider);
  ApplyMaterial(object, collider);
  // A trigger riding on a body moves with it, like a kinematic object that is never asleep.
  int flags = body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Overlaps are still found, but the solver pushes nothing apart.
  if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // Static objects count as asleep, so Bullet leaves their bounds alone until they move.
  object.forceActivationState(body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  object.setWorldTransform(ShapePoseFromTransform(collider));
  // The slot is the index the next line fills; RemoveStandalone keeps it right when entries move.
  simulation.standaloneSlot = standalone_.size();
  standalone_.push_back({&collider.Owner(), &collider, collider.Owner().Layer(), body != nullptr});
  if (body != nullptr) body->Simulation()->triggers.push_back(&collider);
  // Added once shape, flags and pose are set, as Bullet computes the first bounds from them.
  bullet_->world->addCollisionObject(&object);
  if (!collider.IsTrigger()) WakeBodiesAround(object);
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
  ColliderSimulation& simulation = *collider.Simulation();
  // Has to come before the removal, which takes away the proxy with the bounds to search.
  if (!collider.IsTrigger()) WakeBodiesAround(*simulation.object);
  bullet_->world->removeCollisionObject(simulation.object.get());
  // The last entry fills the gap, so removal needs no shifting: with five entries, removing slot 2
  // moves slot 4 there and updates its collider's slot. A copy is taken because pop_back ends the
  // original. Removing the last entry itself works the same way.
  const Standalone last = standalone_.back();
  standalone_[simulation.standaloneSlot] = last;
  last.collider->Simulation()->standaloneSlot = simulation.standaloneSlot;
  standalone_.pop_back();
  simulation.object.reset();
}

void PhysicsWorld::Readd(btCollisionObject& object) {
  // Removal drops the cached pairs, and adding finds them again under the current filter.
  bullet_->world->removeCollisionObject(&object);
  bullet_->world->addCollisionObject(&object);
}

void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  // An object that is not in the broadphase has no bounds to search.
  if (proxy == nullptr) return;
  SleeperWaker waker;
  bullet_->broadphase->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  auto simulation = std::make_unique<RigidbodySimulation>();
  simulation->compound = std::make_unique<btCompoundShape>();
  // No motion state is given; WriteBack copies the poses to the transforms instead.
  simulation->body = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(body.Mass(), nullptr, simulation->compound.get()));
  LinkToBody(*simulation->body, body);
  simulation->owner = &body;
  simulation->object = &body.Owner();
  simulation->depth = DepthOf(body.Owner());
  bodies_.push_back(simulation.get());
  // Must happen before Rebuild and BodyFor, which both reach the body through its simulation. The
  // pointer stored in bodies_ stays valid, as only ownership moves.
  body.simulation_ = std::move(simulation);
  bodyOrderOutdated_ = true;
  Rebuild(body);
  // Colliders below that were static or belonged to a body further up now come over to this one.
  for (Collider* collider : body.Owner().GetComponentsInChildren<Collider>()) {
    const ColliderSimulation* member = collider->Simulation();
    // Skips colliders that are not simulated, that have already joined, or that have a nearer body
    // of their own.
    if (member == nullptr || member->body == &body || BodyFor(*collider) != &body) continue;
    Detach(*collider);
    Attach(*collider);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  RigidbodySimulation& simulation = *body.Simulation();
  // Constraints refer to the Bullet body and must be gone before it is destroyed.
  for (Joint* joint : joints_) {
    const JointSimulation& link = *joint->Simulation();
    if (link.constraint && Uses(*link.constraint, *simulation.body)) DropConstraint(*joint);
  }
  // A queued body is not in the Bullet world, so it only has to leave the queue, which would
  // otherwise keep a dangling pointer.
  if (simulation.admissionPending) {
    std::erase(admissions_, &simulation);
  } else {
    WakeBodiesAround(*simulation.body);
    bullet_->world->removeRigidBody(simulation.body.get());
  }
  // Copied, because the list is destroyed with the simulation before the colliders find a new
  // home.
  std::vector<Collider*> members = simulation.solids;
  for (Collider* trigger : simulation.triggers) {
    RemoveStandalone(*trigger);
    members.push_back(trigger);
  }
  for (Collider* member : members) {
    member->Simulation()->body = nullptr;
    member->Simulation()->childIndex = -1;
  }
  std::erase(bodies_, &simulation);
  bodyOrderOutdated_ = true;
  // Has to precede the Attach calls below: BodyFor passes over a body without a simulation, so the
  // members do not return to this one.
  body.simulation_.reset();
  // The colliders that stay go to the next body up, or become static.
  for (Collider* member : members) {
    if (!Leaving(*member)) Attach(*member);
  }
}

void PhysicsWorld::RefreshBody(Rigidbody& body) {
  RigidbodySimulation* simulation = body.Simulation();
  if (simulation == nullptr) return;
  // Turning kinematic or dynamic changes which pairs exist: the body goes through the broadphase again.
  if (simulation->body->isKinematicObject() != body.IsKinematic()) {
    Rebuild(body);
    return;
  }
  ApplyBodySettings(body);
  // A sleeping body would not react to its new settings until something touched it.
  if (!body.IsKinematic()) simulation->body->activate(true);
}

void PhysicsWorld::ReshapeBody(Rigidbody& body) {
  if (body.Simulation() != nullptr) Rebuild(body);
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
  RigidbodySimulation& simulation = *body.Simulation();
  btRigidBody& bulletBody = *simulation.body;
  // False when the body is new or still queued from an earlier rebuild; its neighbours were then
  // woken already, or it never had any.
  if (bulletBody.isInWorld()) {
    WakeBodiesAround(bulletBody);
    bullet_->world->removeRigidBody(&bulletBody);
  }
  simulation.solidsBelow = false;
  for (Collider* solid : simulation.solids) {
    ColliderSimulation& shape = *solid->Simulation();
    if (ShapeScaleOf(*solid) != shape.shapeScale) BuildShape(*solid, shape);
    // SyncBody compares against this pose to notice a solid that shifted within the body.
    shape.localPose = PoseRelativeTo(body, *solid);
    simulation.solidsBelow = simulation.solidsBelow || &solid->Owner() != simulation.object;
  }
  // Runs before the settings and the pose, which use the inertia and the principal frame of the
  // new shape.
  AssembleShape(body, simulation);
  ContactTracker::ForgetListeners(bulletBody);
  simulation.filterLayer = body.Owner().Layer();
  ApplyBodySettings(body);
  // Bullet places a body by its centre of mass; "principal" leads there from the object's own
  // frame.
  const btTransform pose = PoseOf(body.GetTransform()) * simulation.principal;
  bulletBody.setWorldTransform(pose);
  bulletBody.setInterpolationWorldTransform(pose);
  if (!body.IsKinematic()) bulletBody.activate(true);
  // The flag keeps a body that is rebuilt twice from being queued twice.
  if (!std::exchange(simulation.admissionPending, true)) admissions_.push_back(&simulation);
  // The joint frames are given to Bullet relative to the centre of mass, which may have moved.
  OutdateJointsOf(body);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
  RigidbodySimulation& simulation = *body.Simulation();
  btRigidBody& bulletBody = *simulation.body;
  const bool kinematic = body.IsKinematic();
  // A dynamic body must not reach zero mass, which Bullet takes to mean immovable.
  const float mass = std::max(body.Mass(), Rigidbody::kSmallestMass);
  // A zero mass makes Bullet flag the body static; the flags are set afterwards.
  bulletBody.setMassProps(kinematic ? 0.0f : mass, kinematic ? btVector3(0, 0, 0) : simulation.unitInertia * mass);
  int flags =
      bulletBody.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // The colliders of a compound may differ in material: its contacts look them up point by point.
  if (simulation.compound) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  bulletBody.setCollisionFlags(flags);
  // Without a compound the body consists of one solid, whose material can sit on the body itself.
  if (!simulation.compound) ApplyMaterial(bulletBody, *simulation.solids.front());
  if (kinematic) {
    bulletBody.forceActivationState(DISABLE_DEACTIVATION);
  } else if (bulletBody.getActivationState() == DISABLE_DEACTIVATION) {
    // A body that turned dynamic would otherwise keep the kinematic state and never fall asleep.
    bulletBody.forceActivationState(ACTIVE_TAG);
  }
  // Without BT_DISABLE_WORLD_GRAVITY, adding the body to the world would overwrite the gravity set
  // on the next line.
  bulletBody.setFlags(GyroscopicFlags(bulletBody.getFlags(), simulation.unitInertia) | BT_DISABLE_WORLD_GRAVITY);
  // Follows setMassProps, because Bullet turns the acceleration into a force with the mass it has
  // at this moment.
  bulletBody.setGravity(body.UseGravity() ? ToBullet(PhysicsSettings::Instance().Gravity()) : btVector3(0, 0, 0));
  bulletBody.setDamping(DampingFor(body.Drag(), dampingStep_), DampingFor(body.AngularDrag(), dampingStep_));
  const RigidbodyConstraints constraints = body.Constraints();
  bulletBody.setLinearFactor(FreeAxes(constraints, RigidbodyConstraints::FreezePositionX,
                                      RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ));
  bulletBody.setAngularFactor(FreeAxes(constraints, RigidbodyConstraints::FreezeRotationX,
                                       RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ));
  bulletBody.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  // Brings the world-space inertia in line with the moments set above.
  bulletBody.updateInertiaTensor();
}

void PhysicsWorld::Teleport(Rigidbody& body) {
  RigidbodySimulation& simulation = *body.Simulation();
  const btTransform pose = PoseOf(body.GetTransform()) * simulation.principal;
  simulation.body->setWorldTransform(pose);
  // Setting both poses makes this a jump without speed. Otherwise Bullet would read a kinematic
  // jump of 10 units in a 0.02 step as a velocity of 500.
  simulation.body->setInterpolationWorldTransform(pose);
  if (!body.IsKinematic()) simulation.body->activate(true);
  // Queries made before the next step need the new bounds.
  bullet_->world->updateSingleAabb(simulation.body.get());
}

void PhysicsWorld::ApplyMove(Rigidbody& body) {
  RigidbodySimulation& simulation = *body.Simulation();
  const btTransform pose = *simulation.moveTarget * simulation.principal;
  // A target is good for one step; without a new one the body stays where it is or moves on by
  // simulation.
  simulation.moveTarget.reset();
  simulation.body->setWorldTransform(pose);
  if (body.IsKinematic()) {
    // Bullet turns the change from the last step's pose into the body's velocity for this step.
    simulation.moved = true;
    return;
  }
  // A dynamic body is simply placed at the target: this move adds no velocity to it.
  simulation.body->setInterpolationWorldTransform(pose);
  simulation.body->activate(true);
}

void PhysicsWorld::AddJoint(Joint& joint) {
  joint.simulation_ = std::make_unique<JointSimulation>();
  // Nothing enters Bullet yet; a new record starts out as outdated, so the next FixedStep builds
  // the constraint.
  joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  DropConstraint(joint);
  std::erase(joints_, &joint);
  joint.simulation_.reset();
}

void PhysicsWorld::RefreshJoint(Joint& joint) {
  JointSimulation* simulation = joint.Simulation();
  if (simulation == nullptr) return;
  // A changed setting takes a new rest pose, unlike OutdateJointsOf, which keeps the frames.
  simulation->framesTaken = false;
  simulation->outdated = true;
}

void PhysicsWorld::RebuildOutdatedJoints() {
  for (Joint* joint : joints_) {
    if (!std::exchange(joint->Simulation()->outdated, false)) continue;
    DropConstraint(*joint);
    BuildConstraint(*joint);
  }
}

void PhysicsWorld::BuildConstraint(Joint& joint) {
  JointSimulation& simulation = *joint.Simulation();
  Rigidbody* own = joint.GetComponent<Rigidbody>();
  if (own == nullptr || own->Simulation() == nullptr) {
    if (!std::exchange(simulation.missingBodyReported, true)) {
      LogSink::Warning("The joint on \"" + joint.Owner().HierarchyPath() + "\" has no enabled Rigidbody on its object");
    }
    // Enabling a body later runs Rebuild, which marks its joints for another try.
    return;
  }
  Rigidbody* connected = joint.ConnectedBody();
  // A body that was given but is gone must leave the joint off. Testing for null alone would tie
  // the object to the world instead.
  if (joint.HasConnectedBody() && (connected == nullptr || connected->Simulation() == nullptr || connected == own)) {
    return;
  }
  // Frames survive a rebuild, so a joint that has swung away does not take its current pose for
  // the rest pose when a body is reshaped.
  if (!simulation.framesTaken) TakeFrames(joint, *own, connected);
  const RigidbodySimulation& ownBody = *own->Simulation();
  btRigidBody& connectedBody =
      connected != nullptr ? *connected->Simulation()->body : btTypedConstraint::getFixedBody();
  // Goes from the object's frame to the centre-of-mass frame. Bullet's fixed body sits at the
  // world's origin, so a frame in world space needs no conversion.
  const btTransform inConnected = connected != nullptr
                                      ? connected->Simulation()->principal.inverse() * simulation.inConnectedObject
                                      : simulation.inConnectedObject;
  simulation.constraint = joint.CreateConstraint(*ownBody.body, connectedBody,
                                                 ownBody.principal.inverse() * simulation.inOwnObject, inConnected);
  // Bullet's flag means the opposite of EnableCollision: true switches off collisions between the
  // linked bodies.
  bullet_->world->addConstraint(simulation.constraint.get(), !joint.EnableCollision());
  // Sleeping bodies would ignore the new constraint.
  ownBody.body->activate(true);
  if (connected != nullptr) connectedBody.activate(true);
}

void PhysicsWorld::TakeFrames(Joint& joint, const Rigidbody& own, const Rigidbody* connected) {
  JointSimulation& simulation = *joint.Simulation();
  const Transform& transform = joint.GetTransform();
  // TransformPoint applies the scale: anchor (0, 1, 0) on an unrotated object of scale 2 at the
  // origin lies at (0, 2, 0) in the world.
  const Vec3 anchor = transform.TransformPoint(joint.Anchor());
  const Quat rotation = transform.Rotation() * joint.FrameRotation();
  simulation.inOwnObject = PoseOf(own.GetTransform()).inverse() * ToBullet(Pose{anchor, rotation});
  Vec3 connectedAnchor = anchor;
  if (joint.AutoConfigureConnectedAnchor()) {
    // Stored on the joint so that ConnectedAnchor reports the point in the connected body's space,
    // or in the world's without one.
    joint.SetComputedConnectedAnchor(connected != nullptr ? connected->GetTransform().InverseTransformPoint(anchor)
                                                          : anchor);
  } else {
    connectedAnchor = connected != nullptr ? connected->GetTransform().TransformPoint(joint.ConnectedAnchor())
                                           : joint.ConnectedAnchor();
  }
  const btTransform inWorld = ToBullet(Pose{connectedAnchor, rotation});
  // Both frames share one world rotation, which makes the current relative turn of the bodies the
  // joint's zero.
  simulation.inConnectedObject = connected != nullptr ? PoseOf(connected->GetTransform()).inverse() * inWorld : inWorld;
  simulation.framesTaken = true;
}

void PhysicsWorld::DropConstraint(Joint& joint) {
  JointSimulation& simulation = *joint.Simulation();
  if (!simulation.constraint) return;
  // Bullet holds a plain pointer, so the constraint leaves the world before it is destroyed.
  bullet_->world->removeConstraint(simulation.constraint.get());
  simulation.constraint.reset();
  simulation.outdated = true;
}

void PhysicsWorld::OutdateJointsOf(const Rigidbody& body) {
  for (Joint* joint : joints_) {
    // A joint is affected from either end, by the body on its own object or by the connected one.
    if (joint->GetComponent<Rigidbody>() == &body || joint->ConnectedBody() == &body) {
      joint->Simulation()->outdated = true;
    }
  }
}

void PhysicsWorld::GravityChanged() {
  // RefreshBody also wakes dynamic bodies, so those at rest feel the new gravity.
  for (RigidbodySimulation* body : bodies_) RefreshBody(*body->owner);
}

void PhysicsWorld::CollisionMatrixChanged() {
  // Rebuild leaves the bodies queued until the next step, sync or query, while standalone objects
  // go out and in again at once.
  for (RigidbodySimulation* body : bodies_) Rebuild(*body->owner);
  for (const Standalone& standalone : standalone_) Readd(*standalone.collider->Simulation()->object);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float distance, const QueryFilter& filter,
                           RaycastHit* hit) {
  // Lets queries find bodies added or rebuilt since the last step. Moved transforms are not synced
  // here; that takes SyncTransforms.
  AdmitPending();
  return RaycastNearest(*bullet_->world, origin, direction, distance, filter, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float distance,
                                                 const QueryFilter& filter) {
  AdmitPending();
  return RaycastEvery(*bullet_->world, origin, direction, distance, filter);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter) {
  AdmitPending();
  return CollidersInSphere(*bullet_->world, center, radius, filter);
}

}  // namespace engine
