#pragma once

// Helpers for physics tests: objects with colliders and bodies built in code, and a component
// that writes down the contact and trigger events it hears.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace physics_test {

// The events an EventLog heard, each as "<hook> <other object>" ("TriggerEnter Wall"), with the
// collisions. It outlives the log, so tests can read what a destroyed object heard.
class EventJournal {
 public:
  void Add(const std::string& hook, const std::string& other) { events_.push_back(hook + " " + other); }
  void Add(const std::string& hook, const engine::Collision& collision);

  // The events other than stays, in order.
  std::vector<std::string> Changes() const;
  int Count(const std::string& event) const;
  const engine::Collision* First(const std::string& hook) const;

 private:
  std::vector<std::string> events_;
  std::vector<std::pair<std::string, engine::Collision>> collisions_;
};

// Writes down the contact and trigger events its object hears.
class EventLog final : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override { Record("CollisionEnter", collision); }
  void OnCollisionStay(const engine::Collision& collision) override { Record("CollisionStay", collision); }
  void OnCollisionExit(const engine::Collision& collision) override { Record("CollisionExit", collision); }
  void OnTriggerEnter(engine::Collider& other) override { Record("TriggerEnter", other); }
  void OnTriggerStay(engine::Collider& other) override { Record("TriggerStay", other); }
  void OnTriggerExit(engine::Collider& other) override { Record("TriggerExit", other); }

  std::vector<std::string> Changes() const { return journal_->Changes(); }
  int Count(const std::string& event) const { return journal_->Count(event); }
  const engine::Collision* First(const std::string& hook) const { return journal_->First(hook); }
  const std::shared_ptr<EventJournal>& Journal() const { return journal_; }

  // Runs after an event is written down (tests destroy or disable things from inside callbacks).
  std::function<void(const std::string& hook, engine::Collider& other)> then;

 private:
  void Record(const std::string& hook, const engine::Collision& collision);
  void Record(const std::string& hook, engine::Collider& other);

  std::shared_ptr<EventJournal> journal_ = std::make_shared<EventJournal>();
};

// Moves the Rigidbody on its object by `velocity` each physics step through MovePosition.
class Mover final : public engine::Component {
 public:
  void FixedUpdate() override;
  engine::Vec3 velocity{0.0f};
};

class PhysicsTest : public ::testing::Test {
 public:
  void StepSeconds(double seconds) { world_.StepSeconds(seconds); }

 protected:
  PhysicsTest() { world_.Start(); }

  engine::SceneObject& Object(const std::string& name, const engine::Vec3& position,
                              engine::Transform* parent = nullptr);
  engine::BoxCollider& Box(engine::SceneObject& object, const engine::Vec3& size = engine::Vec3(1.0f));
  engine::SphereCollider& Sphere(engine::SceneObject& object, float radius = 0.5f);
  engine::Rigidbody& Body(engine::SceneObject& object, bool kinematic = false, bool gravity = true);
  EventLog& Log(engine::SceneObject& object) { return object.AddComponent<EventLog>(); }

  // A static box as floor, its top at y = 0.
  engine::SceneObject& Ground(float size = 20.0f);
  // A dynamic ball (radius 0.5) at `position`.
  engine::SceneObject& Ball(const std::string& name, const engine::Vec3& position, bool gravity = true);

  // Runs frames until `steps` physics steps have happened.
  void StepPhysics(int steps);

  testing_support::TestWorld world_;
};

// Vectors compared within `tolerance`.
::testing::AssertionResult Near(const engine::Vec3& actual, const engine::Vec3& expected, float tolerance);

}  // namespace physics_test
