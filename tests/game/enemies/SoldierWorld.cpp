/*
 * Builds the small world shared by the soldier tests and gives them a few helpers to look into it.
 * SoldierData writes the project settings, shared assets, templates and one scene as JSON; a
 * SoldierScene loads and starts that data, names the level parent and counts hits and kills from
 * two event channels. Tests then place soldiers with Make and find the results by name, either
 * among the scene's roots or directly under Level.
 */
#include "SoldierWorld.h"

#include <stdexcept>

#include "game/level/LevelParent.h"

namespace soldiers_test {

using testing_support::TestData;

// Returns a fresh set of data by value, so a test can chain further templates onto it without
// touching the others. The soldiers build on each other: Trooper has the body, bar and hit count
// but no weapon, Rifleman and Thrower add one, and Runner and Veteran extend Rifleman. A change to
// Trooper therefore reaches them all. Components refer to children by path, such as Rifle/Muzzle
// or Holder/Bar, so renaming a child means changing those fields and the tests that look it up.
TestData SoldierData() {
  TestData data;
  // Many numbers below are repeated in the tests' expectations. A soldier dies at the third hit,
  // the Throw event fires at 0.3 s, and a bottle flies for 0.5 s. The tank at z 10 is 3 long, so
  // its front is at 8.5, and the wall at z 5 stands in the line of fire. No transition leads into
  // Throw; the Thrower names that state in _animation, and the exit time returns it to Idle.
  data.Project(
          R"({"tags": ["Enemy"], "layers": {"8": "Player", "9": "Enemy", "10": "Ground", "11": "Projectile", "12": "Ragdoll"},
                   "physics": {"ignore": [["Player", "Ground"], ["Projectile", "Enemy"], ["Projectile", "Projectile"],
                                          ["Projectile", "Ragdoll"], ["Ragdoll", "Enemy"]]}})")
      .Shared("shared/soldiers.json", R"([
          {"name": "EnemyKilled", "type": "Vector3Event"},
          {"name": "TankHit", "type": "SimpleEvent"},
          {"name": "TrooperAnimator", "type": "AnimatorController",
           "parameters": [{"name": "IsShooting", "type": "Bool"}, {"name": "isRunning", "type": "Bool"}],
           "states": [{"name": "Idle", "loop": true},
                      {"name": "Run", "loop": true},
                      {"name": "Throw", "length": 0.6, "events": [{"time": 0.3, "function": "Throw"}]}],
           "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
                           {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "IfNot"}]},
                           {"from": "Throw", "to": "Idle", "exitTime": 1}]}])")
      .Template("Impact", R"({"name": "Impact"})")
      .Template("Body", R"({"name": "Body", "layer": "Ragdoll", "components": [
          {"type": "Rigidbody", "mass": 10, "useGravity": false},
          {"type": "BoxCollider", "center": [0, 1, 0], "size": [0.4, 0.8, 0.3]},
          {"type": "RagdollController", "_spine": ".", "_gravityDelay": 0.3, "_rigidbodies": ["."], "_colliders": ["."]}]})")
      // 20 units a second.
      .Template("Bullet", R"({"name": "Bullet", "layer": "Projectile", "components": [
          {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.05},
          {"type": "EnemyMissile", "_speed": 0.5, "_distance": 10, "_particleSystem": "Impact"}]})")
      // Kinematic: its arc alone moves it, and nothing it lands on pushes it on.
      .Template("Bottle", R"({"name": "Bottle", "layer": "Projectile", "components": [
          {"type": "Rigidbody", "useGravity": false, "isKinematic": true}, {"type": "SphereCollider", "radius": 0.1},
          {"type": "Molotov", "_speed": 1, "_distance": 10, "_particleSystem": "Impact", "_duration": 0.5,
           "_jumpPower": 2}]})")
      // A soldier without a weapon: three hits, a health bar, a body to leave behind.
      .Template("Trooper", R"({"name": "Trooper", "layer": "Enemy", "tag": "Enemy", "components": [
          {"type": "Rigidbody", "mass": 70, "constraints": "FreezeRotation"},
          {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
          {"type": "Animator", "controller": "TrooperAnimator"},
          {"type": "SoldierDie", "_ragdoll": "Body", "enemyHealthBar": "Holder/Bar", "_skinnedMeshRenderer": "Torso",
           "_onEnemyKill": "EnemyKilled", "_force": 3000, "_velocityMagnitude": 8, "_noBulletsToDie": 3}],
        "children": [
          {"name": "Torso", "transform": {"position": [0, 1.2, 0]},
           "components": [{"type": "SkinnedMeshRenderer", "mesh": "Cube"}]},
          {"name": "Rifle", "transform": {"position": [0.2, 1.3, 0.3]}, "children": [
            {"name": "Muzzle", "transform": {"position": [0, 0.1, 0.3]}}]},
          {"name": "Holder", "active": false, "transform": {"position": [0, 2.2, 0]}, "children": [
            {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [100, 10]},
                                           {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"},
                                           {"type": "EnemyHealthBar"}]}]},
          {"name": "Path", "children": [{"name": "A", "transform": {"position": [0, 0, 2]}},
                                        {"name": "B", "transform": {"position": [1, 0, 3]}}]}]})")
      .Template("Rifleman", R"({"template": "Trooper", "name": "Rifleman", "components": [
          {"type": "RiffleSoldier", "add": true, "_shootingRate": 1, "_missile": "Bullet",
           "_missileOrigin": "Rifle/Muzzle", "_noBullets": 3, "_missChance": 0}]})")
      .Template("Thrower", R"({"template": "Trooper", "name": "Thrower", "components": [
          {"type": "GrenadeSoldier", "add": true, "_shootingRate": 2, "_missile": "Bottle",
           "_missileOrigin": "Rifle/Muzzle", "_animation": "Throw", "_missChance": 0}]})")
      // Runs 2 units ahead and 1 to the side in 1 s (staying in view), then shoots.
      .Template("Runner", R"({"template": "Rifleman", "name": "Runner", "components": [
          {"type": "EnemyWaypointsMove", "add": true, "_waypoints": ["Path/A", "Path/B"], "_weapon": "Rifle",
           "_duration": 1, "_ease": "Linear", "_lookAtDuration": 0.1}]})")
      // Kit that falls off on the second hit.
      .Template("Veteran", R"({"template": "Rifleman", "name": "Veteran", "components": [
          {"type": "SoldierHitHandler", "add": true, "_items": ["Helmet"], "_hitsToDrop": 2}],
        "children": [{"name": "Helmet", "transform": {"position": [0, 1.9, 0]}, "components": [
          {"type": "BoxCollider", "isTrigger": true, "size": [0.3, 0.2, 0.3]},
          {"type": "Rigidbody", "isKinematic": true, "mass": 1}]}]})")
      // A car that bursts at the first hit, a soldier on its back seat.
      .Template("Car", R"({"name": "Car", "components": [{"type": "ExplosiveObject", "_noHits": 1}],
        "children": [{"name": "Seats", "children": [
          {"template": "Rifleman", "name": "Passenger", "transform": {"position": [0, 1, 0]}}]}]})")
      .Scene("Game", R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 2, -5]},
           "components": [{"type": "Camera", "fieldOfView": 60}]},
          {"name": "Ground", "layer": "Ground", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [100, 1, 100]}]},
          {"name": "Wall", "transform": {"position": [0, 1, 5]}, "components": [{"type": "BoxCollider", "size": [6, 2, 0.2]}]},
          {"name": "Tank", "tag": "Player", "layer": "Player", "transform": {"position": [0, 0, 10]}, "components": [
            {"type": "Rigidbody", "useGravity": false, "constraints": "FreezeAll"},
            {"type": "BoxCollider", "center": [0, 0.75, 0], "size": [2, 1.5, 3]},
            {"type": "TankDummy", "_onTankHit": "TankHit"}]},
          {"name": "Level"}]})");
  return data;
}

// The seed goes to the world before anything is loaded. It defaults to 1, so that tests with
// chance in them use the same seed on each run.
SoldierScene::SoldierScene(std::uint32_t seed) : world(seed) { Begin(SoldierData()); }

SoldierScene::SoldierScene(const TestData& data, std::uint32_t seed) : world(seed) { Begin(data); }

// The order matters: Level can only be found once the scene has started, and the channels only
// once the assets are loaded. Events raised during the start itself are not counted.
void SoldierScene::Begin(const TestData& data) {
  world.Load(data).Start();
  // The parent is set through a static call, not on this world, so each new scene has to name its
  // own Level.
  Brenvik::LevelParent::Set(&Level().GetTransform());
  // The handlers keep a pointer to this object, so it must stay where it is for as long as the
  // world can raise events.
  world.Assets().Find<Brenvik::Systems::Core::Events::SimpleEvent>("TankHit")->Subscribe(
      Brenvik::Systems::Core::Events::SimpleEvent::Handler::Function([this] { ++tankHits; }));
  world.Assets()
      .Find<Brenvik::Systems::Core::Events::Vector3Event>("EnemyKilled")
      ->Subscribe(Brenvik::Systems::Core::Events::Vector3Event::Handler::Function([this](engine::Vec3 at) {
        ++kills;
        lastKill = at;
      }));
}

// Looks at the scene's top objects only and returns the first with that name.
engine::SceneObject& SoldierScene::Root(const std::string& name) {
  for (engine::SceneObject* root : world.Scenes().ActiveScene().Roots()) {
    if (root->Name() == name) return *root;
  }
  // A misspelt name ends the test with the name in the message, and callers can use the reference
  // without a null check.
  throw std::runtime_error("no root " + name);
}

// The template must exist, since the lookup is used unchecked. The reference is good only while
// the object lives; a test that waits for its end should hold an engine::Ref instead.
engine::SceneObject& SoldierScene::Make(const std::string& templateName, const engine::Vec3& at) {
  return engine::Instantiate(*world.Assets().FindTemplate(templateName), at, engine::kIdentityRotation,
                             &Level().GetTransform());
}

int SoldierScene::CountUnderLevel(const std::string& name) {
  int count = 0;
  // Only direct children with exactly this name count, so instances need their "(Clone)" ending. A
  // burst that hangs under the tank is left out, which the projectile tests rely on.
  for (std::size_t i = 0; i < Level().ChildCount(); ++i) count += Level().Child(i).Name() == name ? 1 : 0;
  return count;
}

}  // namespace soldiers_test
