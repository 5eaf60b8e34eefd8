/*
 * Plays the start of the shipped level 0 with its real assets and checks one chain of explosions
 * from end to end. The test moves the tank to the first platform to wake it, waits for the pickup
 * to park, explodes a single barrel, and then looks up objects by path to see what is gone. Deaths
 * are read straight after the explosion, removals after stepping frames.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/LevelGenerator.h"
#include "game/level/Platform.h"
#include "game/level/PlayerSpawner.h"
#include "game/vehicles/ExplosiveBarrel.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// Level 0 as shipped: at its first platform a pickup brings two riflemen and stops behind the fuel
// barrels; one shot into the barrels sets off the three of them, and their blasts take the pickup
// with its crew and the rifleman beside them.
TEST(ShippedCourse, TheFirstPlatformsFuelBarrelsChainAndTakeThePickupWithItsCrew) {
  TestWorld world;
  // Load returns its errors, and each becomes a non-fatal failure, so one run lists them all.
  for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  world.Start(0);
  world.StepFrames(2);
  const auto& built = world.Assets().Find<Brenvik::LevelGenerator>("LevelGenerator")->Built();
  ASSERT_FALSE(built.platforms.empty());
  engine::Transform& platform = built.platforms[0]->GetTransform();
  engine::Transform& tank = world.Assets().Find<Brenvik::PlayerSpawner>("PlayerSpawner")->player->GetTransform();
  // Placing the tank in the stop zone replaces the drive there; the next frames let the platform
  // notice it and become the current one.
  tank.SetPosition(platform.Find("Stop Zone")->Position());
  world.StepFrames(3);
  ASSERT_TRUE(built.platforms[0]->IsCurrentPlatform());

  world.StepSeconds(6.0);
  engine::Transform& pickup = *platform.Find("Enemies/Pickup");
  ASSERT_NE(pickup.Find("Body"), nullptr);
  const engine::Vec3 stop = platform.Find("Enemies/Pickup Path/Point 2")->Position();
  EXPECT_LT(glm::distance(pickup.Position(), stop), 0.01f) << "it stands behind the barrels";
  auto* rifleman = pickup.Find("Seats/Passenger 1")->Owner().GetComponent<Brenvik::SoldierDie>();
  ASSERT_FALSE(rifleman->IsDead());

  platform.Find("Props/Fuel Barrel 2")->Owner().GetComponent<Brenvik::ExplosiveBarrel>()->Explode(engine::Vec3(0.0f));
  // Checked before a frame is stepped: the chain reaches the crew within the Explode call itself.
  // The pointer must not be used after the next frames, which remove the passenger.
  EXPECT_TRUE(rifleman->IsDead());
  world.StepFrames(2);
  for (const char* barrel : {"Props/Fuel Barrel 1", "Props/Fuel Barrel 2", "Props/Fuel Barrel 3"}) {
    EXPECT_EQ(platform.Find(barrel), nullptr) << barrel;
  }
  EXPECT_EQ(pickup.Find("Body"), nullptr);
  EXPECT_EQ(pickup.Find("Driver"), nullptr);
  EXPECT_EQ(pickup.Find("Seats/Passenger 2"), nullptr);
  EXPECT_NE(pickup.Find("Seats/RiflemanRagdoll(Clone)"), nullptr);
  EXPECT_EQ(platform.Find("Enemies/Rifleman 1"), nullptr) << "the rifleman at the sandbags beside them too";
  // The wait gives the platform time to react to the deaths before it is asked whether it is
  // cleared.
  world.StepSeconds(4.0);
  EXPECT_FALSE(built.platforms[0]->Cleared()) << "the riflemen further off still hold it";
}

}  // namespace
