/*
 * Runs the shipped CombatSandbox scene, once by its own script and once with player input, and
 * checks the project's table of colliding layers by itself. The fixture only loads the assets; a
 * test must call Start before it uses Level or the helpers. Destroyed barrels and crates are
 * recognised by their absence from the Row object, so the tests compare the names that remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/TagsAndLayers.h"
#include "game/core/SimpleEvent.h"
#include "game/vehicles/ExplosiveObject.h"
#include "support/TestWorld.h"

namespace {

using engine::SceneObject;
using testing_support::TestWorld;

class CombatSandbox : public testing::Test {
 protected:
  CombatSandbox() {
    for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  }
  // Kept out of the constructor because a gtest ASSERT returns from its function, which a
  // constructor does not allow.
  void Start() {
    int index = -1;
    // Goes through the whole list and keeps the match, or -1 if there is none, so the check below
    // fails with the index actually found.
    for (int i = 0; i < world.Assets().SceneCount(); ++i)
      index = world.Assets().SceneName(i) == "CombatSandbox" ? i : index;
    ASSERT_EQ(index, 3) << "the next free build index";
    world.Start(index);
  }
  // Level is taken by position, as the fourth root, so adding a root before it in the scene shifts
  // this. The first test checks the name for that reason.
  SceneObject& Level() { return world.Scenes().ActiveScene().Root(3); }
  // Matches by prefix and keeps the row's order. "Barrel " gives all barrels that are left,
  // "Barrel 7" just that one.
  std::vector<std::string> Left(const char* what) {
    std::vector<std::string> names;
    const SceneObject& row = Level().GetTransform().Find("Row")->Owner();
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
      if (row.Child(i).Name().starts_with(what)) names.push_back(row.Child(i).Name());
    }
    return names;
  }
  int CountUnderLevel(const std::string& name) {
    int count = 0;
    for (std::size_t i = 0; i < Level().ChildCount(); ++i) count += Level().Child(i).Name() == name ? 1 : 0;
    return count;
  }

  TestWorld world;
};

TEST_F(CombatSandbox, WithoutInputItPlaysItsOwnShotsDropsAndRockets) {
  Start();
  ASSERT_EQ(Level().Name(), "Level");
  // Four seconds at 60 frames a second, enough for the script to destroy the first four barrels.
  world.StepFrames(240);
  EXPECT_EQ(Left("Barrel "), (std::vector<std::string>{"Barrel 5", "Barrel 6", "Barrel 7"}));
  EXPECT_EQ(Left("Crate "), (std::vector<std::string>{"Crate 2", "Crate 3"}));
  EXPECT_GE(CountUnderLevel("SoldierRagdoll(Clone)"), 1);
  EXPECT_TRUE(world.Log().Contains(": Camera shake: 0.2 s, strength 0.15, vibrato 10"));
  for (const auto& line : world.Log().Lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

TEST_F(CombatSandbox, AClickShootsWhatItPointsAtAndSpaceHitsTheTank) {
  Start();
  world.StepFrames(1);
  int hits = 0;
  world.Assets().Find<Brenvik::Systems::Core::Events::SimpleEvent>("TankHit")->Subscribe(
      Brenvik::Systems::Core::Events::SimpleEvent::Handler::Function([&] { ++hits; }));
  const SceneObject& barrel = Level().GetTransform().Find("Row/Barrel 7")->Owner();
  const engine::Vec3 aim =
      engine::Camera::Main()->WorldToScreenPoint(barrel.GetTransform().Position() + engine::Vec3(0, 0.6f, 0));
  // The click and the key are queued together, before the step, so one pass shows that both act:
  // the barrel goes and the tank is hit exactly once.
  engine::Input::QueuePointer(0, engine::PointerPhase::Down, {aim.x, aim.y});
  engine::Input::QueueKey(engine::Key::Space, true);
  world.StepFrames(2);
  EXPECT_EQ(Left("Barrel 7"), std::vector<std::string>{});
  EXPECT_EQ(hits, 1);
  // Left alone, the script destroys four barrels within its first four seconds. Six remaining out
  // of seven means that only the clicked one was lost.
  world.StepSeconds(4.0);
  EXPECT_EQ(Left("Barrel ").size(), 6u) << "the first input ends the sandbox's own script";
}

// Which layers collide decides which contacts are real (docs/combat.md).
TEST(CombatLayers, TheProjectsTableKeepsBulletsBodiesAndDebrisApart) {
  TestWorld world;
  std::vector<engine::DataError> errors;
  engine::AssetDatabase::Sources project;
  // Only the project part is passed on, so the layers and their collision table are tested without
  // loading scenes or templates.
  project.project = engine::AssetDatabase::ReadSources(IRONCOURSE_SHIPPED_ASSETS, errors).project;
  for (const auto& error : world.World().Assets().Load(std::move(project))) ADD_FAILURE() << error.what();
  // Names are resolved through the shared instance, so the project has to be loaded before the
  // first lookup.
  const auto layer = [](const char* name) { return engine::TagsAndLayers::Instance().NameToLayer(name); };
  struct Pair {
    const char* a;
    const char* b;
    bool collide;
  };
  const std::vector<Pair> pairs = {
      {"PlayerProjectile", "Ground", true},
      {"PlayerProjectile", "Enemy", false},
      {"PlayerProjectile", "Props", false},
      {"PlayerProjectile", "Default", false},
      {"PlayerProjectile", "Player", false},
      {"Projectile", "Player", true},
      {"Projectile", "Enemy", false},
      {"Projectile", "Props", true},
      {"Projectile", "Ground", true},
      {"Ragdoll", "Player", true},
      {"Ragdoll", "Ground", true},
      {"Ragdoll", "Enemy", false},
      {"Debris", "Ground", true},
      {"Debris", "Debris", false},
      {"Player", "Ground", false},
      {"Player", "Props", true},
      {"Player", "Enemy", true},
  };
  for (const Pair& pair : pairs) {
    // Physics stores which pairs are ignored while the table says which collide, hence the
    // negation. For PlayerProjectile and Enemy, ignored is true, so the result is false, as
    // listed.
    EXPECT_EQ(!engine::Physics::GetIgnoreLayerCollision(layer(pair.a), layer(pair.b)), pair.collide)
        << pair.a << " / " << pair.b;
  }
}

}  // namespace
