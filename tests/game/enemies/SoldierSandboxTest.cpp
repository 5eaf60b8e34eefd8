/*
 * Plays the shipped SoldierSandbox scene from the real assets and checks what a player would see:
 * waking, firing, dying, clicking and throwing. The fixture loads the assets, starts the scene and
 * then counts two event channels, so the tests only step time, queue pointer input and look
 * objects up by path. Those paths and the expected totals belong to the scene's data, so an edit
 * to the scene can fail these tests with no code changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/SoldierDie.h"
#include "support/TestWorld.h"

namespace {

using engine::SceneObject;
using testing_support::TestWorld;

// The shipped soldier sandbox: its squads wake, fire at the dummy tank and die of the drill's
// bullets, without input.
class SoldierSandbox : public testing::Test {
 protected:
  SoldierSandbox() {
    for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    for (int i = 0; i < world.Assets().SceneCount(); ++i) {
      // The scene is picked by name, so its place in the build list may change. With no match
      // nothing is started, and the first test reports that through its check on the rifleman.
      if (world.Assets().SceneName(i) == "SoldierSandbox") world.Start(i);
    }
    world.Assets().Find<Brenvik::Systems::Core::Events::SimpleEvent>("TankHit")->Subscribe(
        Brenvik::Systems::Core::Events::SimpleEvent::Handler::Function([this] { ++tankHits; }));
    world.Assets()
        .Find<Brenvik::Systems::Core::Events::Vector3Event>("EnemyKilled")
        ->Subscribe(Brenvik::Systems::Core::Events::Vector3Event::Handler::Function([this](engine::Vec3) { ++kills; }));
  }
  // Paths start below the Level root. The result is null when the scene has no such root or the
  // object has gone, which is how the tests tell that a soldier was replaced.
  engine::Transform* Find(const std::string& path) {
    for (SceneObject* root : world.Scenes().ActiveScene().Roots()) {
      if (root->Name() == "Level") return root->GetTransform().Find(path);
    }
    return nullptr;
  }
  // The soldier must still exist, because the result of Find is used unchecked. Ask before he can
  // have been shot.
  bool BarShown(const std::string& soldier) { return Find(soldier + "/Health Bar")->Owner().ActiveSelf(); }

  TestWorld world;
  int tankHits = 0;
  int kills = 0;
};

TEST_F(SoldierSandbox, TheSquadsWakeFireAtTheDummyAndDieOfTheDrillsBullets) {
  const std::string rifleman = "Platform/Squads/Riflemen/Rifleman 1";
  const std::string crate = "Platform/Squads/Props/Crate";
  ASSERT_NE(Find(rifleman), nullptr) << "the sandbox is not in the scene list";
  const float crateStart = Find(crate)->Position().z;
  world.StepSeconds(0.5);
  EXPECT_FALSE(BarShown(rifleman)) << "asleep until the platform wakes";

  world.StepSeconds(2.5);
  EXPECT_TRUE(BarShown(rifleman));
  EXPECT_GT(Find(crate)->Position().z, crateStart + 0.5f) << "the tank shoves the crate ahead";
  EXPECT_GT(Find("Platform/Squads/Props/Barrier/Arm")->LocalEulerAngles().z, 60.0f) << "the barrier swings up";
  EXPECT_GT(tankHits, 0);

  // This brings the run to 20 seconds. The kill count is exact, so a second report for a soldier
  // already dead would fail here as well as a missing one.
  world.StepSeconds(17.0);
  EXPECT_EQ(kills, 8) << "every soldier the drill shoots dead, once";
  EXPECT_EQ(Find(rifleman), nullptr) << "replaced by his body";
  EXPECT_TRUE(Find("Platform/Squads/Riflemen/Rifleman 2")->Owner().GetComponent<Brenvik::SoldierDie>() != nullptr);
  EXPECT_GT(tankHits, 20) << "the living go on firing";
  for (const auto& line : world.Log().Lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

TEST_F(SoldierSandbox, AClickOnASoldierIsABulletInHim) {
  world.StepFrames(2);
  auto& die = *Find("Platform/Squads/Riflemen/Rifleman 2")->Owner().GetComponent<Brenvik::SoldierDie>();
  const engine::Vec3 aim =
      engine::Camera::Main()->WorldToScreenPoint(die.GetTransform().Position() + engine::Vec3(0, 1.2f, 0));
  engine::Input::QueuePointer(0, engine::PointerPhase::Down, {aim.x, aim.y});
  world.StepFrames(1);
  EXPECT_EQ(die.BulletsLeft(), 2);
  engine::Input::QueuePointer(0, engine::PointerPhase::Up, {aim.x, aim.y});
  // The release comes first so that the next press is a new click. It keeps the same x but goes
  // down to y 5, below the soldier.
  engine::Input::QueuePointer(0, engine::PointerPhase::Down, {aim.x, 5.0f});
  world.StepFrames(1);
  EXPECT_EQ(die.BulletsLeft(), 2) << "a click on the ground hits nobody";
}

// The throwers' animations let go of their projectile as the hand comes over at head height, in
// front of the thrower, and the one in the hand goes with it.
TEST_F(SoldierSandbox, ThrowsReleaseAtHeadHeightAndEmptyTheHand) {
  struct Case {
    const char* squad;
    const char* soldier;
    const char* held;
    const char* projectile;
  };
  for (const Case& test : {Case{"Grenadiers", "Grenadier 2", "Grenade", "Grenade(Clone)"},
                           Case{"Bottle Throwers", "Thrower 1", "Bottle", "FireBottle(Clone)"}}) {
    SCOPED_TRACE(test.soldier);
    const std::string squad = std::string("Platform/Squads/") + test.squad;
    engine::Transform& soldier = *Find(squad + "/" + test.soldier);
    engine::Transform& hand = *Find(squad + "/" + test.soldier + "/Figure/Torso/Arm R");
    engine::Transform* released = nullptr;
    // One frame per turn, because the arm moves on after letting go and a coarser step would
    // measure a later pose. The limit is 360 frames, six seconds at 60 a second.
    for (int frame = 0; frame < 6 * 60 && released == nullptr; ++frame) {
      world.StepFrames(1);
      released = Find(squad + "/" + test.projectile);
    }
    ASSERT_NE(released, nullptr) << "no throw in six seconds";
    // In the soldier's own space y is the height above his origin and z the distance ahead of him,
    // whichever way he faces in the scene.
    const engine::Vec3 release = soldier.InverseTransformPoint(hand.Find("Release")->Position());
    EXPECT_GT(release.y, 1.55f) << "at head height, well above the shoulder (1.47)";
    EXPECT_GT(release.z, 0.1f) << "in front of the thrower";
    world.StepFrames(3);
    // The prop in the hand is shrunk, not removed, so it can still be found and its scale tells
    // whether it shows.
    EXPECT_LT(hand.Find(test.held)->LocalScale().x, 0.5f) << "the hand is empty";
  }
}

}  // namespace
