/*
 * Runs the shipped sandbox scene without any input from the test and checks it at set times. The
 * constructor loads the assets and starts the scene by name; the test then steps the clock and
 * looks up objects by path under Level. The checks fall at about 0.7, 5.3, 5.6 and 9.6 seconds, so
 * a change to the scene's timing can break them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/enemies/SoldierDie.h"
#include "support/TestWorld.h"

namespace {

using engine::SceneObject;
using testing_support::TestWorld;

// The shipped sandbox, played by its own script: the row of barrels goes in one chain, the pickup
// arrives and goes up with its riflemen in the blast of the barrels beside it, and the enemy tank
// drives in and is shot to pieces.
class VehiclesSandbox : public testing::Test {
 protected:
  VehiclesSandbox() {
    for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    int index = -1;
    for (int i = 0; i < world.Assets().SceneCount(); ++i) {
      // Searching by name keeps the test independent of the scene's place in the list.
      index = world.Assets().SceneName(i) == "VehiclesSandbox" ? i : index;
    }
    // A constructor cannot use the ASSERT macros, which return from the function, so this check
    // does not stop the test.
    EXPECT_GE(index, 0);
    world.Start(index);
  }
  engine::Transform& Level() {
    engine::Scene& scene = world.Scenes().ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
      if (scene.Root(i).Name() == "Level") return scene.Root(i).GetTransform();
    }
    throw std::runtime_error("no level");
  }
  int Barrels() {
    const SceneObject& row = Level().Find("Row")->Owner();
    int count = 0;
    // The trailing space in the prefix limits the count to numbered barrels; each match adds one.
    for (std::size_t i = 0; i < row.ChildCount(); ++i) count += row.Child(i).Name().starts_with("Barrel ");
    return count;
  }

  TestWorld world;
};

TEST_F(VehiclesSandbox, TheRowChainsThePickupGoesWithItsCrewAndTheEnemyTankIsShotToPieces) {
  ASSERT_EQ(Barrels(), 9);
  world.StepSeconds(0.7);
  EXPECT_EQ(Barrels(), 4) << "the row of five went in one chain";
  // Fetched while the passenger lives and last used before the blast. After that the test looks
  // for the object by path, since the pointer would no longer be valid.
  auto* rifleman = Level().Find("Car/Seats/Passenger 1")->Owner().GetComponent<Brenvik::SoldierDie>();
  world.StepSeconds(4.6);
  EXPECT_NE(Level().Find("Car/Body"), nullptr) << "the pickup stands behind its barrels";
  EXPECT_FALSE(rifleman->IsDead());
  world.StepSeconds(0.3);
  EXPECT_EQ(Level().Find("Car/Body"), nullptr) << "gone in their blast";
  EXPECT_EQ(Level().Find("Car/Seats/Passenger 1"), nullptr);
  EXPECT_EQ(Level().Find("Car/Seats/Passenger 2"), nullptr);
  EXPECT_EQ(Level().Find("Car/Driver"), nullptr);
  EXPECT_NE(Level().Find("Car/Seats/RiflemanRagdoll(Clone)"), nullptr) << "their bodies lie where they stood";
  EXPECT_NE(Level().Find("Car/PickupCarDebris(Clone)"), nullptr);
  ASSERT_NE(Level().Find("Enemy Tank/Body"), nullptr);
  world.StepSeconds(4.0);
  EXPECT_EQ(Level().Find("Enemy Tank/Body"), nullptr) << "ten shots";
  EXPECT_NE(Level().Find("Enemy Tank/EnemyTankDebris(Clone)"), nullptr);
  // Leaving out the first letter matches both "Error" and "error" anywhere in the log.
  EXPECT_FALSE(world.Log().Contains("rror"));
}

}  // namespace
