#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine {

// A Bullet dynamics world set up the way the engine runs it: a dynamic AABB tree broadphase that
// finds new pairs once a step, the sequential impulse solver, and bounding boxes refreshed only
// for objects that are awake (the engine refreshes the static ones it moves). The benchmarks
// build their bare Bullet world with it too, so both sides simulate the same thing.
struct BulletWorld {
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // Exactly one step of `seconds` (no sub-steps, no interpolation).
  void Step(float seconds);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
};

// Below these speeds (m/s, rad/s) for two seconds a body falls asleep.
inline constexpr float kSleepLinearSpeed = 0.1f;
inline constexpr float kSleepAngularSpeed = 0.1f;

}  // namespace engine
