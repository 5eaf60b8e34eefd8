/*
 * Builds a small tank level as data and starts a world on it for the tank's tests. PlayerData
 * joins tags, layers, shared assets, templates and the scene as JSON and pastes the caller's text
 * in at fixed places; Soldier makes such text for one enemy. PlayerWorld loads and starts that
 * data, then looks up scene roots and shared assets by name. The parts of the tank refer to the
 * shared assets by the names in kPlayerShared, so a renamed channel has to change in the templates
 * and in the lookups too.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneObject.h"
#include "game/aim_camera/CrosshairController.h"
#include "game/aim_camera/InputSystem.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "support/TestWorld.h"

namespace player_testing {

// The channels, variables and the touch hub the tank's parts meet through.
inline const char* kPlayerShared = R"([
  {"name": "ZoomIn", "type": "SimpleEvent"}, {"name": "ZoomOut", "type": "SimpleEvent"},
  {"name": "TankStopped", "type": "SimpleEvent"}, {"name": "PlatformCleared", "type": "SimpleEvent"},
  {"name": "LevelComplete", "type": "SimpleEvent"}, {"name": "MissileLaunch", "type": "SimpleEvent"},
  {"name": "GameplayStart", "type": "SimpleEvent"}, {"name": "Restart", "type": "SimpleEvent"},
  {"name": "TankDestroyed", "type": "SimpleEvent"}, {"name": "EnemyKilled", "type": "Vector3Event"},
  {"name": "BulletFired", "type": "SimpleEvent"},
  {"name": "NumberOfBullets", "type": "IntVariable", "val": 0}, {"name": "MaxBullets", "type": "IntVariable", "val": 0},
  {"name": "ReloadTime", "type": "FloatVariable", "val": 1.0},
  {"name": "InputSystem", "type": "InputSystem"},
  {"name": "CrosshairController", "type": "CrosshairController", "_inputSystem": "InputSystem",
   "_onZoomOut": "ZoomOut", "_onRestart": "Restart", "_onGameplayStart": "GameplayStart",
   "_onPlatformCleared": "PlatformCleared", "_onLevelComplete": "LevelComplete", "_onTankStop": "TankStopped",
   "_onTankDestroyed": "TankDestroyed"}
])";

// A tank at the origin facing +z that drives 6 units a second (2 slowed down), with a gun of
// `magazine` bullets a tenth of a second apart, each flying 20 units in 0.5 s, and a missile
// launcher; the camera looks along +z from behind it. `scene` adds objects to the scene.
inline testing_support::TestData PlayerData(const std::string& scene = "", int magazine = 5,
                                            const std::string& missile = R"("_speed": 0.5, "_distance": 10)") {
  // Both text parameters are pasted into JSON as they are. `scene` follows the Tank entry in the
  // object list, so it must start with a comma or be empty. `missile` follows "_power": 2 and a
  // comma inside the PlayerMissile component, so it must be a bare list of fields with no braces
  // and no comma at either end. The default gives "_speed": 0.5 and "_distance": 10; a test can
  // pass "_distance": 0 to get data that fails to load.
  testing_support::TestData data;
  // The tag and layer names used by the templates below and by Soldier are declared here. A new
  // object with another tag or layer needs its entry in this line as well.
  data.Project(R"({"tags": ["Enemy", "StopZone"], "layers": {"8": "Player", "9": "Enemy", "13": "PlayerProjectile"}})")
      .Shared("shared/player.json", kPlayerShared)
      .Template("Impact", R"({"name": "Impact"})")
      .Template("Body", R"({"name": "Body"})")
      .Template("Bullet", R"({"name": "Bullet", "layer": "PlayerProjectile", "components": [
          {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.05},
          {"type": "PlayerBullet", "_duration": 0.5, "_distance": 20, "_particleSystem": "Impact",
           "_layerMask": ["Player", "PlayerProjectile"]}]})")
      .Template("Rocket", R"({"name": "Rocket", "layer": "PlayerProjectile", "components": [
          {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1},
          {"type": "PlayerMissile", "_particleSystem": "Impact", "_explosionForce": 10, "_explosionRadius": 3,
           "_power": 2, )" + missile +
                              "}]}")
      .Template("Tank", R"({"name": "Tank", "tag": "Player", "layer": "Player", "components": [
          {"type": "Rigidbody", "useGravity": false, "constraints": "FreezeAll"},
          {"type": "BoxCollider", "size": [2, 1, 3]},
          {"type": "ForwardMove", "_soldierMesh": "Crew", "_onZoomIn": "ZoomIn", "_onZoomOut": "ZoomOut",
           "_onPlatformCleared": "PlatformCleared", "_onGameplayStart": "GameplayStart",
           "_speed": 6, "_slowMotionSpeed": 2, "_tiresRotationSpeed": 1},
          {"type": "PlayerTankController"},
          {"type": "PlayerSpeedHandler", "_inputSystem": "InputSystem"},
          {"type": "PlayerShootingHandler", "_inputSystem": "InputSystem", "_onZoomIn": "ZoomIn", "_onZoomOut": "ZoomOut",
           "_onTankStop": "TankStopped", "_onPlatformCleared": "PlatformCleared", "_onLevelComplete": "LevelComplete",
           "_onMissileLaunch": "MissileLaunch", "_missileLauncher": "Launcher", "_bulletsLauncher": "Gun Mount"}],
        "children": [
          {"name": "Crew"},
          {"name": "Launcher", "transform": {"position": [0, 1, 0]}, "components": [
            {"type": "RecoilHandler", "_distance": -0.5, "_speed": 0.1},
            {"type": "MissileLauncher", "_missile": "Rocket", "_missileOrigin": "Launcher/Origin",
             "_crosshairController": "CrosshairController"}],
           "children": [{"name": "Origin", "transform": {"position": [0, 0, 2]}}]},
          {"name": "Gun Mount", "transform": {"position": [0, 1, 0]}, "components": [
            {"type": "BulletsLauncher", "_bullet": "Bullet", "_bulletOrigin": "Gun Mount/Muzzle", "_gun": "Gun Mount/Gun",
             "_numberOfBullets": "NumberOfBullets", "_maxBullets": "MaxBullets", "_reloadTime": "ReloadTime",
             "_magazineSize": )" +
                            std::to_string(magazine) + R"(, "_shootingRate": 0.1, "_rotationDuration": 0.3,
             "_onPlatformClear": "PlatformCleared", "_onBulletFired": "BulletFired"}],
           "children": [{"name": "Gun"}, {"name": "Muzzle", "transform": {"position": [0, 0, 2]}}]}]})")
      .Scene("Game", R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 1, -6]},
           "components": [{"type": "Camera", "fieldOfView": 60}]},
          {"name": "Crosshair", "components": [{"type": "RectTransform"}]},
          {"name": "Level"},
          {"template": "Tank", "name": "Tank"})" +
                         scene + "]}");
  return data;
}

// A soldier's collider and death on the enemies' layer, tagged "Enemy", that takes `hits` bullets.
inline std::string Soldier(const std::string& name, const std::string& position, int hits) {
  // The text opens with a comma, so results can be added one after another and passed as `scene`.
  // `position` is JSON text such as "[1.5, 0, 10.5]", not a vector. It marks the feet: the capsule
  // is 1.8 high with its centre at 0.9, so it reaches from 0 to 1.8 above that point.
  return R"(, {"name": ")" + name + R"(", "tag": "Enemy", "layer": "Enemy", "transform": {"position": )" + position +
         R"(}, "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
         {"type": "SoldierDie", "_ragdoll": "Body", "_onEnemyKill": "EnemyKilled", "_noBulletsToDie": )" +
         std::to_string(hits) + "}]}";
}

// A started world on that data, with the shortcuts the tank's tests use.
class PlayerWorld {
 public:
  explicit PlayerWorld(const testing_support::TestData& data);

  // Throws when no live root has the name, so a test stops with the missing name in the message.
  // Use FindRoot where absence is a result the test expects.
  engine::SceneObject& Root(const std::string& name);
  engine::SceneObject* FindRoot(const std::string& name);
  int CountRoots(const std::string& name);
  Brenvik::Systems::Core::Events::SimpleEvent& Channel(const std::string& name);
  int Variable(const std::string& name);
  Brenvik::InputSystem& Input();
  Brenvik::CrosshairController& Crosshair();
  void Raise(const std::string& channel) { Channel(channel).Invoke(); }

  // Public, so that tests can step time and reach assets and scenes directly.
  testing_support::TestWorld world;
};

// The order matters: the Crosshair object exists in the active scene after loading, and the
// controller, a shared asset, takes its transform from there. Data without a root called
// "Crosshair" makes this constructor throw.
inline PlayerWorld::PlayerWorld(const testing_support::TestData& data) {
  world.Load(data).Start();
  Crosshair().SetCrosshair(Root("Crosshair").GetTransform());
}

// Looks at roots, not at children, and returns the first match if several share the name.
inline engine::SceneObject* PlayerWorld::FindRoot(const std::string& name) {
  for (engine::SceneObject* root : world.Scenes().ActiveScene().Roots()) {
    // An object marked for destruction may still be listed among the roots. Skipping it lets a
    // test treat it as gone at once.
    if (root->Name() == name && !root->IsDestroying()) return root;
  }
  return nullptr;
}

inline engine::SceneObject& PlayerWorld::Root(const std::string& name) {
  engine::SceneObject* root = FindRoot(name);
  if (root == nullptr) throw std::runtime_error("no root " + name);
  return *root;
}

// Unlike FindRoot, this also counts roots that are already being destroyed, so step the world
// before expecting a destroyed object to be missing from the count.
inline int PlayerWorld::CountRoots(const std::string& name) {
  int count = 0;
  for (engine::SceneObject* root : world.Scenes().ActiveScene().Roots()) count += root->Name() == name ? 1 : 0;
  return count;
}

// The name must be that of a SimpleEvent in kPlayerShared. "EnemyKilled" is a Vector3Event and
// can't be reached this way.
inline Brenvik::Systems::Core::Events::SimpleEvent& PlayerWorld::Channel(const std::string& name) {
  return *world.Assets().Find<Brenvik::Systems::Core::Events::SimpleEvent>(name);
}

// For the IntVariable entries, NumberOfBullets and MaxBullets; ReloadTime is a FloatVariable and
// needs its own lookup.
inline int PlayerWorld::Variable(const std::string& name) {
  return world.Assets().Find<Brenvik::Systems::Core::ReactiveVariables::IntVariable>(name)->Value();
}

inline Brenvik::InputSystem& PlayerWorld::Input() { return *world.Assets().Find<Brenvik::InputSystem>("InputSystem"); }

inline Brenvik::CrosshairController& PlayerWorld::Crosshair() {
  return *world.Assets().Find<Brenvik::CrosshairController>("CrosshairController");
}

}  // namespace player_testing
