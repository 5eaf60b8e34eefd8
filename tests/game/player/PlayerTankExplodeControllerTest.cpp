/*
 * Tests how the player's tank loses health and how that ends the level. The fixture loads a level
 * with a three-hit tank, then hangs listeners on the shared channels that count hits, deaths and
 * shakes and collect the level's results. Tests hurt the tank by direct calls or by objects put in
 * its way, then compare health with those tallies. A destroyed tank is reported at once but the
 * failed level a second later, so the tests step past that second to see the result or to show
 * that none comes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ObjectLifetime.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/level/LevelParent.h"
#include "game/player/Missile.h"
#include "game/player/PlayerTankExplodeController.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Missile;
using Brenvik::PlayerTankExplodeController;
using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::Events::Vector3Event;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// A tank with three hits at the origin, in a level; enemy shells (projectiles tagged
// "EnemyMissile"), a tagged piece of debris that is no projectile, and an untagged stone.
TestData TankData() {
  // The tank's own "_noHits" is 1 and PlayerCurrentHealth starts at 0, yet the tank begins with 3
  // hits. Both are replaced at the start by PlayerHealth, so change that value to give the tank
  // another strength.
  TestData data;
  data.Project(R"({"tags": ["EnemyMissile"], "layers": {"8": "Player"}})")
      .Shared("shared/channels.json", R"([
          {"name": "TankHit", "type": "SimpleEvent"}, {"name": "TankDestroyed", "type": "SimpleEvent"},
          {"name": "LevelComplete", "type": "SimpleEvent"}, {"name": "LevelEnd", "type": "BoolEvent"},
          {"name": "CameraShake", "type": "Vector3Event"},
          {"name": "PlayerHealth", "type": "IntVariable", "val": 3},
          {"name": "PlayerCurrentHealth", "type": "IntVariable", "val": 0},
          {"name": "Shake", "type": "CameraShakeConfig", "_duration": 0.3, "_strength": 0.2, "_vibrato": 10}])")
      .Template("TankDebris", R"({"name": "TankDebris", "children": [{"name": "Piece"}]})")
      .Template("Shell", R"({"name": "Shell", "tag": "EnemyMissile", "components": [
          {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1},
          {"type": "EnemyMissile", "_speed": 0.25, "_distance": 4}]})")
      .Template("Splinter", R"({"name": "Splinter", "tag": "EnemyMissile", "components": [
          {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]})")
      .Template("Stone", R"({"name": "Stone", "components": [
          {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]})")
      .Scene("Game", R"({"objects": [{"name": "Level", "children": [
          {"name": "Tank", "tag": "Player", "layer": "Player", "components": [
             {"type": "Rigidbody", "useGravity": false, "constraints": "FreezeAll"}, {"type": "BoxCollider"},
             {"type": "PlayerTankExplodeController", "_parts": "TankDebris", "_cameraShakeConfig": "Shake",
              "_onCameraShake": "CameraShake", "_noHits": 1, "_onTankHit": "TankHit",
              "_onTankDestroyed": "TankDestroyed", "_onLevelEnd": "LevelEnd", "_onLevelComplete": "LevelComplete",
              "_playerHealth": "PlayerHealth", "_playerCurrentHealth": "PlayerCurrentHealth"}]}]}]})");
  return data;
}

class TankHealth : public testing::Test {
 protected:
  // The listeners are added after Start, so the tallies hold what happens during the test and
  // nothing from the start itself.
  void SetUp() override {
    world.Load(TankData()).Start();
    // The debris is looked up among Level's children, so Level has to be the level parent before
    // the tank is destroyed.
    Brenvik::LevelParent::Set(&Level().GetTransform());
    Count<SimpleEvent>("TankHit", hits);
    Count<SimpleEvent>("TankDestroyed", destroyed);
    world.Assets()
        .Find<Vector3Event>("CameraShake")
        ->eventHappen.AddListener(engine::Callback<Vec3>::Function([this](Vec3) { ++shakes; }));
    // Keeps each result rather than a count: the tests check both that the level was lost (false)
    // and that this was said once.
    world.Assets()
        .Find<BoolEvent>("LevelEnd")
        ->eventHappen.AddListener(engine::Callback<bool>::Function([this](bool won) { levelEnds.push_back(won); }));
  }
  // The level parent is shared state that outlives this test's world, and the transform it points
  // to goes with that world.
  void TearDown() override { Brenvik::LevelParent::Set(nullptr); }

  // For channels whose listeners take no argument. The counter is held by reference and must live
  // as long as the channel can be raised.
  template <class T>
  void Count(const char* channel, int& count) {
    world.Assets().Find<T>(channel)->eventHappen.AddListener(engine::Callback<>::Function([&count] { ++count; }));
  }
  // Level is the one root in the scene data. It must stay the first, because it is found by index.
  SceneObject& Level() { return world.Scenes().ActiveScene().Root(0); }
  // Searches afresh on each call, so it turns null once the tank has been removed. Tank() needs it
  // not to be null.
  engine::Transform* TankTransform() { return Level().GetTransform().Find("Tank"); }
  PlayerTankExplodeController& Tank() { return *TankTransform()->Owner().GetComponent<PlayerTankExplodeController>(); }
  int Health() { return world.Assets().Find<IntVariable>("PlayerCurrentHealth")->Value(); }
  // Places an object and leaves it at rest. A Shell needs a Move call to fly; a Splinter or Stone
  // touches the tank because it is put inside the tank's collider.
  SceneObject& Throw(const char* name, const Vec3& from) {
    return engine::Instantiate(*world.Assets().FindTemplate(name), from, engine::kIdentityRotation,
                               &Level().GetTransform());
  }
  bool HasDebris() { return Level().GetTransform().Find("TankDebris(Clone)") != nullptr; }

  TestWorld world;
  int hits = 0;
  int destroyed = 0;
  int shakes = 0;
  std::vector<bool> levelEnds;
};

TEST_F(TankHealth, ThreeHitsDestroyTheTankAndFailTheLevelASecondLater) {
  EXPECT_FLOAT_EQ(Tank().NoHits(), 3.0f) << "every tank starts with the full health";
  EXPECT_EQ(Health(), 3);
  // Health goes 3, 2, 1 with one TankHit and one shake for each of these two hits. The third hit
  // takes it to 0 and raises TankDestroyed instead, so both counts stay at 2.
  Tank().Explode(Vec3(0.0f));
  Tank().Explode(Vec3(0.0f));
  EXPECT_EQ(Health(), 1);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(shakes, 2);
  EXPECT_EQ(destroyed, 0);

  Tank().Explode(Vec3(0.0f));
  EXPECT_EQ(Health(), 0);
  EXPECT_EQ(destroyed, 1) << "at once";
  EXPECT_EQ(hits, 2) << "the last hit is no TankHit";
  EXPECT_EQ(shakes, 2) << "nor a shake of its own";
  EXPECT_TRUE(HasDebris());
  // The tank is still in the scene during the second before the level ends, so it can be hit
  // again. These calls must not lower health, raise TankDestroyed or plan a second end.
  Tank().Explode(Vec3(0.0f));
  Tank().ExplodeImmediate(2.0f);
  EXPECT_EQ(Health(), 0) << "hits after the end change nothing";
  EXPECT_EQ(destroyed, 1);

  // The two steps bracket the delay: nothing after 0.95 s, the result by 1.05 s.
  world.StepSeconds(0.95);
  EXPECT_TRUE(levelEnds.empty());
  world.StepSeconds(0.1);
  EXPECT_EQ(levelEnds, std::vector<bool>{false});
  EXPECT_EQ(TankTransform(), nullptr) << "the tank is gone";
  world.StepSeconds(2.0);
  EXPECT_EQ(levelEnds.size(), 1u) << "once";
}

TEST_F(TankHealth, AHitThatOvershootsZeroStillEndsTheLevel) {
  // 5 is more than the 3 hits the tank has. A rule that waited for exactly 0 would miss the end,
  // and one that didn't stop at 0 would publish a negative health.
  Tank().ExplodeImmediate(5.0f);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Health(), 0) << "never below 0";
  world.StepSeconds(1.05);
  EXPECT_EQ(levelEnds, std::vector<bool>{false});
}

TEST_F(TankHealth, AnEnemyProjectileCostsOneHitAndShakesTwice) {
  // The shells are moved to the tank's centre, so they meet its collider before their flight is
  // over.
  Missile& shell = *Throw("Shell", Vec3(0, 0, -3)).GetComponent<Missile>();
  shell.Move(Vec3(0.0f));
  world.StepSeconds(0.5);
  EXPECT_EQ(Health(), 2) << "its own contact rule gives the hit; the tank's does not give another";
  EXPECT_EQ(hits, 1);
  // Running total for this test: the first shell gives 2 shakes, the splinter 2 more, the stone
  // none, and the last shell 1, since a destroying hit adds none to that of the contact. That
  // makes 5.
  EXPECT_EQ(shakes, 2) << "one from the contact, one from the hit";

  Throw("Splinter", Vec3(0, 0, 0.4f));
  world.StepSeconds(0.1);
  EXPECT_EQ(Health(), 1) << "a tagged object that is no projectile hits through the tank's rule";
  EXPECT_EQ(shakes, 4);

  Throw("Stone", Vec3(0.4f, 0, 0));
  world.StepSeconds(0.1);
  EXPECT_EQ(Health(), 1) << "anything untagged does nothing";
  EXPECT_EQ(shakes, 4);

  // Health is 1 here, so this contact is the one that destroys the tank.
  Missile& last = *Throw("Shell", Vec3(0, 0, 3)).GetComponent<Missile>();
  last.Move(Vec3(0.0f));
  world.StepSeconds(0.5);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(shakes, 5) << "the last hit shakes from the contact only";
}

TEST_F(TankHealth, HitsAfterVictoryAreIgnored) {
  // One hit before victory takes health to 2, so the test shows that the value freezes where it
  // stood and is not refilled.
  Tank().Explode(Vec3(0.0f));
  world.Assets().Find<SimpleEvent>("LevelComplete")->Invoke();
  Tank().Explode(Vec3(0.0f));
  Tank().Explode(Vec3(0.0f));
  Tank().ExplodeImmediate(0.0f);
  Missile& shell = *Throw("Shell", Vec3(0, 0, -3)).GetComponent<Missile>();
  shell.Move(Vec3(0.0f));
  // Longer than the second between a destroyed tank and the failed level, so a wrongly planned end
  // would have been reported by now.
  world.StepSeconds(1.5);
  EXPECT_EQ(Health(), 2);
  EXPECT_EQ(destroyed, 0);
  EXPECT_TRUE(levelEnds.empty()) << "a level already won is not failed";
  EXPECT_NE(TankTransform(), nullptr);
}

TEST_F(TankHealth, AClearedLevelTakesThePendingEndAlong) {
  Tank().ExplodeImmediate(0.0f);
  engine::Destroy(&Level());
  // Also outlasts that second. An end that lived on without its level would be recorded here.
  world.StepSeconds(1.5);
  EXPECT_TRUE(levelEnds.empty());
}

}  // namespace
