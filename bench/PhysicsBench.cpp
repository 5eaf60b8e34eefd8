// The physics layer against bare Bullet on the same world: 2,000 static boxes of uneven height
// as the ground, 200 static trigger volumes above it and 500 bodies (balls and crates) dropped
// onto it, stepped 300 times (6 s of game time: falling, piling up, settling). Both worlds start
// alike and are stepped in turns, so the ratio compares the same simulation. Then 10,000 ray
// casts through the layer and through Bullet directly.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/EngineModules.h"
#include "engine/app/World.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int kStaticCount = 2000;
constexpr int kTriggerCount = 200;
constexpr int kBodyCount = 500;
constexpr int kSteps = 300;
constexpr int kRayCount = 10000;
constexpr float kStep = Time::kDefaultFixedDeltaTime;

struct Piece {
  Vec3 position;
  Vec3 size;
  bool ball;
};

// The ground: a 50 × 40 grid of unit boxes whose tops step between three heights.
std::vector<Piece> GroundPieces() {
  std::vector<Piece> pieces;
  for (int i = 0; i < kStaticCount; ++i) {
    const float x = static_cast<float>(i % 50) - 25.0f;
    const float z = static_cast<float>(i / 50) - 20.0f;
    pieces.push_back({{x, -0.5f + 0.2f * static_cast<float>((i * 7) % 3), z}, Vec3(1.0f), false});
  }
  return pieces;
}

std::vector<Piece> TriggerPieces() {
  std::vector<Piece> pieces;
  for (int i = 0; i < kTriggerCount; ++i) {
    const float x = static_cast<float>((i * 37) % 46) - 23.0f;
    const float z = static_cast<float>((i * 53) % 36) - 18.0f;
    pieces.push_back({{x, 1.5f, z}, Vec3(2.0f), false});
  }
  return pieces;
}

// Ten by ten columns of five, every other one a ball.
std::vector<Piece> BodyPieces() {
  std::vector<Piece> pieces;
  for (int i = 0; i < kBodyCount; ++i) {
    const float x = 2.0f * static_cast<float>(i % 10) - 9.0f;
    const float z = 2.0f * static_cast<float>((i / 10) % 10) - 9.0f;
    const float y = 3.0f + 1.6f * static_cast<float>(i / 100) + 0.1f * static_cast<float>(i % 7);
    pieces.push_back({{x, y, z}, Vec3(0.8f), i % 2 == 0});
  }
  return pieces;
}

// The scene through the engine: scene objects with colliders and Rigidbodies.
class LayerScene {
 public:
  LayerScene() {
    AddEngineModules(world_, {.headless = true});
    physics_ = world_.Module<PhysicsWorld>();
    for (const Piece& piece : GroundPieces()) Add(piece, false);
    for (const Piece& piece : TriggerPieces()) Add(piece, true);
    for (const Piece& piece : BodyPieces()) bodies_.push_back(&Add(piece, false).AddComponent<Rigidbody>());
  }

  void Step() { physics_->FixedStep(); }
  int AwakeBodies() const {
    return static_cast<int>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const Rigidbody* body) { return !body->IsSleeping(); }));
  }

 private:
  SceneObject& Add(const Piece& piece, bool trigger) {
    SceneObject& object = SceneObject::Create("Piece");
    object.GetTransform().SetPosition(piece.position);
    if (piece.ball) {
      object.AddComponent<SphereCollider>().SetRadius(0.5f * piece.size.x);
    } else {
      auto& box = object.AddComponent<BoxCollider>();
      box.SetSize(piece.size);
      box.SetIsTrigger(trigger);
    }
    return object;
  }

  World world_;
  PhysicsWorld* physics_ = nullptr;
  std::vector<Rigidbody*> bodies_;
};

// The same scene straight in Bullet, set up as the layer sets it up: the colliders' friction of
// 0.6 (while the layer's world exists both worlds average the two sides' values), the layer's
// angular drag of 0.05 and its sleep speeds.
class BareScene {
 public:
  BareScene() {
    bullet_.world->setGravity(ToBullet(PhysicsSettings::kDefaultGravity));
    for (const Piece& piece : GroundPieces()) AddStatic(piece, false);
    for (const Piece& piece : TriggerPieces()) AddStatic(piece, true);
    for (const Piece& piece : BodyPieces()) AddBody(piece);
  }

  ~BareScene() {
    for (const auto& object : objects_) bullet_.world->removeCollisionObject(object.get());
  }

  void Step() { bullet_.Step(kStep); }
  btDiscreteDynamicsWorld& World() { return *bullet_.world; }
  int AwakeBodies() const {
    return static_cast<int>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const btRigidBody* body) { return body->isActive(); }));
  }

 private:
  static constexpr float kFriction = 0.6f;

  btCollisionShape& Shape(const Piece& piece) {
    if (piece.ball) return *shapes_.emplace_back(std::make_unique<btSphereShape>(0.5f * piece.size.x));
    return *shapes_.emplace_back(std::make_unique<btBoxShape>(ToBullet(0.5f * piece.size)));
  }

  void AddStatic(const Piece& piece, bool trigger) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&Shape(piece));
    object->setWorldTransform(ToBullet(Pose{piece.position, kIdentityRotation}));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->forceActivationState(ISLAND_SLEEPING);
    object->setFriction(kFriction);
    bullet_.world->addCollisionObject(object.get());
    objects_.push_back(std::move(object));
  }

  void AddBody(const Piece& piece) {
    btCollisionShape& shape = Shape(piece);
    btVector3 inertia;
    shape.calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape, inertia);
    info.m_startWorldTransform = ToBullet(Pose{piece.position, kIdentityRotation});
    info.m_friction = kFriction;
    info.m_angularDamping = 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep);
    info.m_linearSleepingThreshold = kSleepLinearSpeed;
    info.m_angularSleepingThreshold = kSleepAngularSpeed;
    auto body = std::make_unique<btRigidBody>(info);
    bullet_.world->addRigidBody(body.get());
    bodies_.push_back(body.get());
    objects_.push_back(std::move(body));
  }

  BulletWorld bullet_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<const btRigidBody*> bodies_;
};

template <class Scene>
double TimeStep(Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  scene.Step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration steps both worlds once; the counters give the milliseconds per step, the ratio, and
// how many bodies are still awake in each world at the end (equal when both simulated alike).
void StepLayerAgainstBareBullet(benchmark::State& state) {
  LayerScene layer;
  BareScene bare;
  double layerMs = 0.0;
  double bareMs = 0.0;
  for (auto _ : state) {
    layerMs += TimeStep(layer);
    bareMs += TimeStep(bare);
  }
  const auto steps = static_cast<double>(state.iterations());
  state.counters["layer_ms_per_step"] = layerMs / steps;
  state.counters["bullet_ms_per_step"] = bareMs / steps;
  state.counters["ratio"] = layerMs / bareMs;
  state.counters["layer_awake"] = layer.AwakeBodies();
  state.counters["bullet_awake"] = bare.AwakeBodies();
}
BENCHMARK(StepLayerAgainstBareBullet)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

struct RayPlan {
  std::vector<Vec3> origins;
  std::vector<Vec3> directions;
};

// From above the field, down and slanting in all directions.
RayPlan Rays() {
  RayPlan plan;
  for (int i = 0; i < kRayCount; ++i) {
    const float angle = 0.61803f * static_cast<float>(i);
    plan.origins.push_back({std::fmod(0.37f * i, 40.0f) - 20.0f, 15.0f, std::fmod(0.53f * i, 30.0f) - 15.0f});
    plan.directions.push_back(glm::normalize(Vec3(std::cos(angle), -2.0f, std::sin(angle))));
  }
  return plan;
}

void RaycastsThroughTheLayer(benchmark::State& state) {
  LayerScene scene;
  for (int i = 0; i < 100; ++i) scene.Step();
  const RayPlan plan = Rays();
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRayCount; ++i) {
      RaycastHit hit;
      hits += Physics::Raycast(plan.origins[i], plan.directions[i], hit, 50.0f, Physics::kAllLayers,
                               QueryTriggerInteraction::Ignore);
    }
  }
  state.counters["hits_per_batch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(RaycastsThroughTheLayer)->Unit(benchmark::kMillisecond);

// Bullet's nearest-hit search, passing trigger volumes by.
struct SolidRayCallback final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse() &&
           ClosestRayResultCallback::needsCollision(proxy);
  }
};

void RaycastsInBareBullet(benchmark::State& state) {
  BareScene scene;
  for (int i = 0; i < 100; ++i) scene.Step();
  const RayPlan plan = Rays();
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRayCount; ++i) {
      const btVector3 from = ToBullet(plan.origins[i]);
      const btVector3 to = ToBullet(plan.origins[i] + plan.directions[i] * 50.0f);
      SolidRayCallback callback(from, to);
      scene.World().rayTest(from, to, callback);
      hits += callback.hasHit();
    }
  }
  state.counters["hits_per_batch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(RaycastsInBareBullet)->Unit(benchmark::kMillisecond);

}  // namespace
