#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "support/TestWorld.h"

namespace soldiers_test {

// Soldiers on open ground, a camera behind them looking along +z at a tank dummy 10 units ahead:
// riflemen, bottle throwers and runners, their projectiles, a body, and a wall between them and
// the tank that enemy projectiles fly through.
testing_support::TestData SoldierData();

// The world of SoldierData (or other data), started, with the level parent set and counters on
// the channels.
class SoldierScene {
 public:
  explicit SoldierScene(std::uint32_t seed = 1);
  explicit SoldierScene(const testing_support::TestData& data, std::uint32_t seed = 1);

  engine::SceneObject& Root(const std::string& name);
  engine::SceneObject& Level() { return Root("Level"); }
  engine::Transform& Tank() { return Root("Tank").GetTransform(); }
  // An instance of a template under the level, facing +z.
  engine::SceneObject& Make(const std::string& templateName, const engine::Vec3& at);
  int CountUnderLevel(const std::string& name);

  testing_support::TestWorld world;
  int tankHits = 0;
  int kills = 0;
  engine::Vec3 lastKill{0.0f};

 private:
  void Begin(const testing_support::TestData& data);
};

class SoldierWorld : public testing::Test, public SoldierScene {
 protected:
  using SoldierScene::SoldierScene;
};

}  // namespace soldiers_test
