#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/app/EngineModules.h"
#include "engine/app/World.h"
#include "engine/assets/Template.h"
#include "engine/core/LogSink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TagsAndLayers.h"

namespace bench_support {

// The shipped game's data in a headless world, quiet on the console: what the game's fights are
// measured on.
inline void LoadShippedGame(engine::World& world) {
  engine::LogSink::SetConsoleEnabled(false);
  engine::AddEngineModules(world, {.headless = true});
  for (const auto& error : world.Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) engine::LogSink::Error(error.what());
  world.Assets().EnableAssets();
}

// A flat box of ground on the "Ground" layer, its top at height 0: where bodies, debris and bullets land.
inline engine::SceneObject& MakeGround(const engine::Vec3& middle, const engine::Vec3& size) {
  engine::SceneObject& ground = engine::SceneObject::Create("Ground");
  ground.SetLayer(engine::TagsAndLayers::Instance().NameToLayer("Ground"));
  engine::BoxCollider& floor = ground.AddComponent<engine::BoxCollider>();
  floor.SetCenter({middle.x, -0.5f, middle.z});
  floor.SetSize({size.x, 1.0f, size.z});
  return ground;
}

// The main camera (by default 6 units behind and 4 above) and a dummy tank at the origin facing
// +z: the shipped stand-in for the player's tank, tagged "Player", that takes every enemy hit and
// never dies. Enemies attack the tank's transform. Active soldiers out of the camera's view die
// at their next contact, so a crowd needs a camera that frames it.
inline engine::Transform& MakeDummyTankAndCamera(engine::World& world, const engine::Vec3& camera = {0, 4, -6},
                                                 float cameraPitch = 0.0f) {
  engine::SceneObject& eye = engine::SceneObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.GetTransform().SetPositionAndRotation(camera, engine::EulerRotation({cameraPitch, 0, 0}));
  eye.AddComponent<engine::Camera>();
  return engine::Instantiate(*world.Assets().FindTemplate("DummyTank"), engine::Vec3(0.0f), engine::kIdentityRotation)
      .GetTransform();
}

// Soldiers of the four kinds in turn on a grid facing the dummy tank, 1.5 units apart, `across`
// to a row, from 12 units out.
inline std::vector<engine::SceneObject*> PlaceSoldiers(engine::World& world, int count, int across) {
  const std::array<std::string, 4> kinds{"Rifleman", "Grenadier", "BottleThrower", "Rocketeer"};
  const float half = 0.75f * static_cast<float>(across - 1);
  std::vector<engine::SceneObject*> soldiers;
  for (int i = 0; i < count; ++i) {
    const engine::Template& kind = *world.Assets().FindTemplate(kinds[static_cast<std::size_t>(i) % kinds.size()]);
    const engine::Vec3 at{1.5f * static_cast<float>(i % across) - half, 0,
                          12.0f + 1.5f * static_cast<float>(i / across)};
    soldiers.push_back(&engine::Instantiate(kind, at, engine::EulerRotation({0, 180, 0})));
  }
  return soldiers;
}

}  // namespace bench_support
