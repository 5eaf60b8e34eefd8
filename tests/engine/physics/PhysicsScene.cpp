/*
 * Builds objects for the physics tests, drives their world by whole physics steps and keeps what
 * the event hooks report. An EventLog passes each event to its shared journal first and to the
 * test's own callback second.
 */
#include "PhysicsScene.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/scene/ObjectLifetime.h"

namespace physics_test {

using namespace engine;

void EventJournal::Add(const std::string& hook, const Collision& collision) {
  Add(hook, collision.collider->Owner().Name());
  collisions_.emplace_back(hook, collision);
}

// Drops events with "Stay" anywhere in their text, the other object's name included, so test
// objects need names without it.
std::vector<std::string> EventJournal::Changes() const {
  std::vector<std::string> changes;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(changes),
               [](const std::string& event) { return event.find("Stay") == std::string::npos; });
  return changes;
}

int EventJournal::Count(const std::string& event) const {
  return static_cast<int>(std::count(events_.begin(), events_.end(), event));
}

// Null when no such collision came; trigger hooks are not stored here. The pointer holds only
// until the next collision is added, which may move the vector's storage.
const Collision* EventJournal::First(const std::string& hook) const {
  for (const auto& [name, collision] : collisions_) {
    if (name == hook) return &collision;
  }
  return nullptr;
}

void EventLog::Record(const std::string& hook, const Collision& collision) {
  journal_->Add(hook, collision);
  // Comes last and touches nothing afterwards, because the callback may destroy this object.
  if (then) then(hook, *collision.collider);
}

void EventLog::Record(const std::string& hook, Collider& other) {
  journal_->Add(hook, other.Owner().Name());
  if (then) then(hook, other);
}

void Mover::FixedUpdate() {
  // Needs a Rigidbody on the same object, as the pointer is used unchecked.
  Rigidbody& body = *GetComponent<Rigidbody>();
  body.MovePosition(body.Position() + velocity * Time::FixedDeltaTime());
}

SceneObject& PhysicsTest::Object(const std::string& name, const Vec3& position, Transform* parent) {
  SceneObject& object = SceneObject::Create(name, parent);
  // Set after parenting, as a world position: a child asked for at y 5 under a parent at y 5 stays
  // at 5.
  object.GetTransform().SetPosition(position);
  return object;
}

BoxCollider& PhysicsTest::Box(SceneObject& object, const Vec3& size) {
  auto& box = object.AddComponent<BoxCollider>();
  box.SetSize(size);
  return box;
}

SphereCollider& PhysicsTest::Sphere(SceneObject& object, float radius) {
  auto& sphere = object.AddComponent<SphereCollider>();
  sphere.SetRadius(radius);
  return sphere;
}

Rigidbody& PhysicsTest::Body(SceneObject& object, bool kinematic, bool gravity) {
  auto& body = object.AddComponent<Rigidbody>();
  body.SetIsKinematic(kinematic);
  body.SetUseGravity(gravity);
  return body;
}

SceneObject& PhysicsTest::Ground(float size) {
  // Half the height of 1 below zero puts the top at y 0.
  SceneObject& ground = Object("Ground", {0.0f, -0.5f, 0.0f});
  Box(ground, {size, 1.0f, size});
  return ground;
}

SceneObject& PhysicsTest::Ball(const std::string& name, const Vec3& position, bool gravity) {
  SceneObject& ball = Object(name, position);
  Sphere(ball);
  Body(ball, false, gravity);
  return ball;
}

namespace {

// Counts the physics steps of the world it lives in.
class StepCounter final : public Component {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

}  // namespace

// Frames and physics steps need not line up, so a temporary component counts the steps and frames
// run until it has enough. With zero steps no frame runs.
void PhysicsTest::StepPhysics(int steps) {
  SceneObject& counterObject = SceneObject::Create("Step Counter");
  auto& counter = counterObject.AddComponent<StepCounter>();
  while (counter.steps < steps) world_.StepFrames(1);
  Destroy(&counterObject);
}

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance) {
  // A tolerance of 0 demands equality, and a NaN fails the comparison.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  std::ostringstream text;
  text << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance << " of ("
       << expected.x << ", " << expected.y << ", " << expected.z << ")";
  return ::testing::AssertionFailure() << text.str();
}

}  // namespace physics_test
