#pragma once

#include "engine/app/EngineModules.h"
#include "engine/app/World.h"
#include "engine/core/LogSink.h"
#include "engine/physics/BoxCollider.h"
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

}  // namespace bench_support
