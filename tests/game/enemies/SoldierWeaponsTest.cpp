/*
 * Checks when soldiers attack and what their projectiles do, in the small world of SoldierData
 * plus three extra templates. Timing is tested with a soldier that records frame numbers instead
 * of firing; the other tests let real bullets and bottles fly and compare those seen under the
 * level with the hits counted on the tank. Time runs at 60 frames a second, so the expected frame
 * numbers follow directly from the seconds in the templates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "SoldierWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/enemies/EnemyMissile.h"
#include "game/enemies/GrenadeSoldier.h"
#include "game/enemies/RiffleSoldier.h"
#include "game/enemies/Soldier.h"
#include "game/enemies/SoldierDie.h"

namespace {

using Brenvik::Soldier;
using engine::SceneObject;
using engine::Vec3;
using soldiers_test::SoldierData;
using soldiers_test::SoldierWorld;
using testing_support::TestData;

// A soldier whose attacks are only written down: the frame of each, and its target.
class RecordingSoldier final : public Soldier {
 public:
  // Static, so it is shared by all recorders and outlives each test; the fixture's constructor
  // empties it. With two recorders attacking, their frames would be mixed in one list.
  static inline std::vector<std::int64_t> attacks;
  void Fire(engine::Transform* other) override {
    attacks.push_back(engine::Time::FrameCount());
    lastTarget = other;
  }
  engine::Transform* lastTarget = nullptr;
};
// Registers the class under its name, which lets the Recorder template ask for it as a component
// type.
IRONCOURSE_TYPE(RecordingSoldier, Brenvik::Soldier);

TestData WeaponData() {
  // Recorder and Shooter add a weapon to the unarmed Trooper. Wild Rifleman has no "add", so it
  // changes the RiffleSoldier that Rifleman already brings: _missChance becomes 1 and the burst,
  // rate and muzzle stay as they were.
  return SoldierData()
      .Template("Recorder", R"({"template": "Trooper", "name": "Recorder", "components": [
          {"type": "RecordingSoldier", "add": true, "_shootingRate": 2, "_missile": "Bullet"}]})")
      .Template("Shooter", R"({"template": "Trooper", "name": "Shooter", "components": [
          {"type": "Soldier", "add": true, "_shootingRate": 0.05, "_missile": "Bullet",
           "_missileOrigin": "Rifle/Muzzle"}]})")
      .Template("Wild Rifleman", R"({"template": "Rifleman", "name": "Wild Rifleman", "components": [
          {"type": "RiffleSoldier", "_missChance": 1}]})");
}

class SoldierWeapons : public SoldierWorld {
 protected:
  SoldierWeapons() : SoldierWorld(WeaponData()) { RecordingSoldier::attacks.clear(); }

  // Frames after `start` at which the recorder attacked.
  static std::vector<std::int64_t> AttacksAfter(std::int64_t start) {
    std::vector<std::int64_t> frames;
    for (std::int64_t frame : RecordingSoldier::attacks) frames.push_back(frame - start);
    return frames;
  }
  // Steps `frames` frames, collecting the projectiles of that name that appear under the level.
  std::vector<engine::Ref<SceneObject>> Watch(int frames, const std::string& name = "Bullet(Clone)",
                                              std::vector<engine::Ref<SceneObject>> seen = {}) {
    for (int frame = 0; frame < frames; ++frame) {
      // Collecting comes before the step, so projectiles that exist on entry are included, while
      // one that appears in the last step is not. The list only grows, and bullets that have since
      // hit and gone still count in its size.
      Collect(name, seen);
      world.StepFrames(1);
    }
    return seen;
  }
  void Collect(const std::string& name, std::vector<engine::Ref<SceneObject>>& seen) {
    for (std::size_t i = 0; i < Level().ChildCount(); ++i) {
      SceneObject& child = Level().Child(i);
      if (child.Name() != name) continue;
      bool known = false;
      // The same projectile is met again on each frame of its flight, so it is compared by address
      // and entered once.
      for (const auto& ref : seen) known = known || ref.Get() == &child;
      if (!known) seen.emplace_back(&child);
    }
  }
  static bool ColliderOn(const SceneObject& projectile) {
    return projectile.GetComponent<engine::Collider>()->Enabled();
  }
};

TEST_F(SoldierWeapons, TheFirstAttackComesHalfASecondAfterTheStartThenOneEveryShootingRate) {
  auto& soldier = *Make("Recorder", {0, 0, 0}).GetComponent<RecordingSoldier>();
  const std::int64_t start = engine::Time::FrameCount();
  soldier.StartShooting(&Tank());
  world.StepSeconds(5.0);
  // Half a second is 30 frames and a _shootingRate of 2 adds 120 each time, giving 30, 150 and
  // 270. The next would be 390, past the 300 frames stepped.
  EXPECT_EQ(AttacksAfter(start), (std::vector<std::int64_t>{30, 150, 270}));
  EXPECT_EQ(soldier.lastTarget, &Tank());
}

TEST_F(SoldierWeapons, TwoStartsAFifthOfASecondApartGiveOneCadence) {
  auto& soldier = *Make("Recorder", {0, 0, 0}).GetComponent<RecordingSoldier>();
  soldier.StartShooting(&Tank());
  world.StepFrames(12);
  const std::int64_t second = engine::Time::FrameCount();
  soldier.StartShooting(&Tank());
  world.StepSeconds(5.0);
  // The first start alone would attack 30 frames after itself, which is 18 after the second. No 18
  // in the list means that the second start replaced the first and began its half second anew.
  EXPECT_EQ(AttacksAfter(second), (std::vector<std::int64_t>{30, 150, 270}));
}

TEST_F(SoldierWeapons, ASoldierOnARopeIgnoresStartShootingUntilTheSlideEnds) {
  SceneObject& object = Make("Recorder", {0, 3, 0});
  auto& soldier = *object.GetComponent<RecordingSoldier>();
  const std::int64_t start = engine::Time::FrameCount();
  soldier.StartClimbing(1.0f, &Tank());
  soldier.StartShooting(&Tank());
  EXPECT_TRUE(soldier.IsClimbing());
  // The slide takes 60 frames, so this stops one short of its end. The attack then comes half a
  // second after the slide, at 60 + 30 = 90, and a second one at 210 lies beyond the 119 frames
  // stepped.
  world.StepFrames(59);
  EXPECT_TRUE(RecordingSoldier::attacks.empty());
  EXPECT_FALSE(object.GetComponent<Brenvik::SoldierDie>()->IsActive()) << "still on the rope";
  world.StepSeconds(1.0);
  EXPECT_FALSE(soldier.IsClimbing());
  EXPECT_EQ(AttacksAfter(start), std::vector<std::int64_t>{90}) << "the slide's end starts the attack";
}

TEST_F(SoldierWeapons, ASingleShotSoldierFiresAboutHalfOfItsAttacksStraightAtTheTarget) {
  Make("Shooter", {0, 0, 0}).GetComponent<Soldier>()->StartShooting(&Tank());
  world.StepSeconds(10.5);  // 200 attacks
  // Half of 200 attacks is 100 hits. The margin of 30 on each side leaves room for chance and for
  // the last bullets, which are still in flight when the time ends.
  EXPECT_GT(tankHits, 70);
  EXPECT_LT(tankHits, 130);
}

TEST_F(SoldierWeapons, RifleBulletsAllHitWithNoMissChanceAndNoneWhenEveryOneMisses) {
  SceneObject& rifleman = Make("Rifleman", {-1, 0, 0});
  rifleman.GetComponent<Soldier>()->StartShooting(&Tank());
  const auto aimed = Watch(300);
  EXPECT_GE(aimed.size(), 9u);
  EXPECT_EQ(aimed.size() % 3, 0u) << "whole bursts of three";
  EXPECT_EQ(tankHits, static_cast<int>(aimed.size())) << "every one through the wall into the tank";

  // The bullets collected so far have all hit, as the equality above shows, so the count can
  // restart for the second rifleman. The first one is killed before the watch begins; otherwise
  // his aimed bullets would add hits.
  tankHits = 0;
  Make("Wild Rifleman", {1, 0, 0}).GetComponent<Soldier>()->StartShooting(&Tank());
  rifleman.GetComponent<Brenvik::SoldierDie>()->Die(Vec3(0.0f));
  world.StepFrames(1);
  const auto wild = Watch(300);
  EXPECT_GE(wild.size(), 9u);
  EXPECT_EQ(tankHits, 0);
  for (const auto& bullet : wild) {
    // Bullets that have finished their flight are gone by now, so only those still in the air can
    // be asked. A miss is made by switching the collider off, which lets the bullet pass through
    // the tank.
    if (bullet) {
      EXPECT_FALSE(ColliderOn(*bullet));
    }
  }
}

TEST_F(SoldierWeapons, ABurstEndsWhenItsTargetGoes) {
  SceneObject& object = Make("Rifleman", {0, 0, 0});
  auto& soldier = *object.GetComponent<Brenvik::RiffleSoldier>();
  SceneObject& decoy = SceneObject::Create("Decoy");
  decoy.GetTransform().SetPosition({0, 0, 10});
  std::vector<engine::Ref<SceneObject>> bullets;
  // An attack may come to nothing, so Fire is repeated until a bullet appears. No frame passes
  // between the tries, so what is collected was created inside Fire itself.
  for (int attack = 0; attack < 20 && bullets.empty(); ++attack) {
    soldier.Fire(&decoy.GetTransform());
    Collect("Bullet(Clone)", bullets);
  }
  ASSERT_EQ(bullets.size(), 1u) << "a burst's first bullet leaves at once";
  engine::Destroy(&decoy);
  world.StepFrames(1);
  // The first bullet is handed in with the list, so a size of 1 means that none was added in the
  // next half second.
  EXPECT_EQ(Watch(30, "Bullet(Clone)", bullets).size(), 1u) << "no bullet after the target went";
  // A burst cut short does not lower the flag, so the animator still reports shooting.
  EXPECT_TRUE(object.GetComponent<engine::Animator>()->GetBool("IsShooting")) << "the burst never ended";
}

TEST_F(SoldierWeapons, AThrowReleasesItsBottleAtTheAnimationsMomentAndTheBottleArcsOntoTheTank) {
  auto& soldier = *Make("Thrower", {0, 0, 0}).GetComponent<Brenvik::GrenadeSoldier>();
  soldier.Fire(&Tank());
  std::vector<engine::Ref<SceneObject>> bottles;
  int released = -1;
  for (int frame = 0; frame < 40 && released < 0; ++frame) {
    world.StepFrames(1);
    Collect("Bottle(Clone)", bottles);
    if (!bottles.empty()) released = frame;
  }
  // The Throw state has its event at 0.3 s, 18 frames in. One frame either way is allowed, since
  // the loop counts from 0 and looks only after stepping.
  EXPECT_NEAR(released, 18, 1) << "0.3 s into the throw";
  ASSERT_EQ(bottles.size(), 1u);
  const engine::Ref<SceneObject> bottle = bottles.front();
  // The bottle flies for 0.5 s, or 30 frames. After 15 it is near the top of its arc, well over
  // the muzzle at 1.4, and after 35 it has landed and gone.
  world.StepFrames(15);
  ASSERT_TRUE(bottle);
  EXPECT_GT(bottle->GetTransform().Position().y, 2.0f) << "above the muzzle, half way";
  world.StepFrames(20);
  EXPECT_FALSE(bottle);
  EXPECT_EQ(tankHits, 1);

  SceneObject& decoy = SceneObject::Create("Decoy");
  soldier.Fire(&decoy.GetTransform());
  // The target goes after the throw has begun but before its release at frame 18, which falls well
  // inside the 60 frames watched.
  engine::Destroy(&decoy);
  EXPECT_EQ(Watch(60, "Bottle(Clone)").size(), 0u) << "a target gone before the release gets nothing";
}

TEST_F(SoldierWeapons, EnemyProjectilesPassEverythingButTheTankWhichTheyHitOnce) {
  SceneObject& bullet = engine::Instantiate(*world.Assets().FindTemplate("Bullet"), {0, 1, 0},
                                            engine::kIdentityRotation, &Level().GetTransform());
  const engine::Ref<SceneObject> flying(&bullet);
  bullet.GetComponent<Brenvik::EnemyMissile>()->Move({0, 0.5f, 10});
  // At 20 units a second the bullet needs about 0.43 s to reach the tank's front at z 8.5,
  // crossing the wall at z 5 on its way.
  world.StepSeconds(0.6);
  EXPECT_FALSE(flying);
  EXPECT_EQ(tankHits, 1);
  ASSERT_EQ(Root("Tank").ChildCount(), 1u);
  EXPECT_EQ(Root("Tank").Child(0).Name(), "Impact(Clone)");

  SceneObject& shotDown = engine::Instantiate(*world.Assets().FindTemplate("Bottle"), {0, 2, 3},
                                              engine::kIdentityRotation, &Level().GetTransform());
  shotDown.GetComponent<Brenvik::EnemyMissile>()->Explode();
  world.StepFrames(1);
  EXPECT_EQ(CountUnderLevel("Bottle(Clone)"), 0);
  // The first burst hangs under the tank it hit, so the one counted here can only come from the
  // bottle blown up in the air.
  EXPECT_EQ(CountUnderLevel("Impact(Clone)"), 1) << "its burst, under the level";
}

TEST_F(SoldierWeapons, ABottleThatMissesStaysWhereItFell) {
  SceneObject& bottle = engine::Instantiate(*world.Assets().FindTemplate("Bottle"), {0, 1, 0},
                                            engine::kIdentityRotation, &Level().GetTransform());
  bottle.GetComponent<Brenvik::EnemyMissile>()->Move({5, 0, 5});
  // The flight ends after half a second. The rest of the two seconds shows that the bottle neither
  // slides on nor disappears.
  world.StepSeconds(2.0);
  ASSERT_EQ(CountUnderLevel("Bottle(Clone)"), 1);
  EXPECT_LT(glm::distance(bottle.GetTransform().Position(), Vec3(5, 0, 5)), 1e-3f);
}

TEST_F(SoldierWeapons, ADeadSoldierNeitherStartsNorFires) {
  SceneObject& recorder = Make("Recorder", {0, 0, 0});
  SceneObject& rifleman = Make("Rifleman", {1, 0, 0});
  recorder.GetComponent<Brenvik::SoldierDie>()->Die(Vec3(0.0f));
  rifleman.GetComponent<Brenvik::SoldierDie>()->Die(Vec3(0.0f));
  recorder.GetComponent<Soldier>()->StartShooting(&Tank());
  // A single attack may produce no bullet even from a living soldier, so ten are tried. Both calls
  // come before any frame passes, while the dead soldiers' components still exist.
  for (int attack = 0; attack < 10; ++attack) rifleman.GetComponent<Soldier>()->Fire(&Tank());
  EXPECT_EQ(CountUnderLevel("Bullet(Clone)"), 0);
  world.StepSeconds(1.0);
  EXPECT_TRUE(RecordingSoldier::attacks.empty());
}

}  // namespace
