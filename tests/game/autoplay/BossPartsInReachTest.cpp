#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/bosses/BossEnemy.h"
#include "game/bosses/BossEnemyPart.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/LevelsData.h"
#include "support/ScratchDataDirectory.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// Where the tank's machine gun fires from while it stands at a stop (the medium tank's muzzle),
// and where a boss halts in front of it: its drive ends 27 units ahead of the stop.
constexpr engine::Vec3 kMuzzle{0.7f, 1.22f, 1.0f};
constexpr float kBossStop = 27.0f;
// Away from the level the game scene builds, so nothing of it stands in the line of fire.
constexpr engine::Vec3 kAside{300.0f, 0.0f, 0.0f};

// Every boss of the level table can be taken apart by the tank's gun: a bullet aimed at an open
// part from the muzzle meets that part first, not the boss's armoured hull (which takes no
// damage) or its deck in front of it. A hull collider reaching up over its parts made a boss
// unbeatable.
TEST(ShippedBosses, EveryOpenPartIsTheFirstThingABulletAimedAtItMeets) {
  const testing_support::ScratchDataDirectory scratch{"boss-parts-in-reach"};
  TestWorld world;
  for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  world.Start(0);
  world.StepFrames(2);
  int bosses = 0;
  for (const Brenvik::Level& level : world.Assets().Find<Brenvik::LevelsData>("LevelsData")->levels) {
    if (!level.hasLevelBoss || level.boss == nullptr) continue;
    ++bosses;
    const engine::Quat facingTheTank = glm::angleAxis(glm::radians(180.0f), engine::Vec3(0.0f, 1.0f, 0.0f));
    engine::SceneObject& boss =
        engine::Instantiate(*level.boss, kAside + engine::Vec3(0.0f, 0.0f, kBossStop), facingTheTank);
    // Its riders can be shot first, and its parts open in turns: a part is aimed at with no
    // rider aboard and the others closed (a closed part lets bullets through).
    for (Brenvik::SoldierDie* rider : boss.GetComponentsInChildren<Brenvik::SoldierDie>())
      rider->Owner().SetActive(false);
    for (const engine::Ref<Brenvik::BossEnemyPart>& part : boss.GetComponent<Brenvik::BossEnemy>()->GetEnemyParts()) {
      auto& collider = *part->GetComponent<engine::Collider>();
      collider.SetEnabled(true);
      world.StepFrames(1);
      const engine::Vec3 from = kAside + kMuzzle;
      const engine::Vec3 line = collider.GetTransform().TransformPoint(collider.Center()) - from;
      engine::RaycastHit hit;
      ASSERT_TRUE(engine::Physics::Raycast(from, line, hit, glm::length(line) + 1.0f, engine::Physics::kAllLayers,
                                           engine::QueryTriggerInteraction::Ignore));
      EXPECT_TRUE(hit.transform->IsChildOf(part->GetTransform()))
          << level.boss->Name() << ": a bullet at " << part->Owner().Name() << " meets "
          << hit.transform->Owner().Name();
      collider.SetEnabled(false);
    }
    engine::Destroy(&boss);
    world.StepFrames(1);
  }
  EXPECT_GE(bosses, 1);
}

}  // namespace
